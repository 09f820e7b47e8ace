#pragma once

#include <algorithm>
#include <map>
#include <ranges>
#include <span>
#include <stdexcept>

// The writing half of a dictionary, for code that is handed one without knowing whether it may be changed.
template <class TKey, class TValue>
class DictionaryWriter {
public:
    virtual ~DictionaryWriter() = default;

    virtual bool IsReadOnly() const = 0;
    virtual void Add(const TKey& key, const TValue& value) = 0;
    virtual void Set(const TKey& key, const TValue& value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual bool Remove(const TKey& key, const TValue& value) = 0;
    virtual void Clear() = 0;
};

// A view of a map that must outlive it; later changes to the map show through. It has no public way to write, and
// refuses writes that reach it as a DictionaryWriter.
template <class TKey, class TValue>
class ReadOnlyDictionary final : public DictionaryWriter<TKey, TValue> {
public:
    using Map = std::map<TKey, TValue>;
    using Pair = std::pair<TKey, TValue>;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}
    explicit ReadOnlyDictionary(const Map&&) = delete;

    bool IsReadOnly() const override { return true; }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    bool ContainsKey(const TKey& key) const { return _dictionary->contains(key); }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first) && (*this)[pair.first] == pair.second; }
    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    auto Keys() const { return std::views::keys(*_dictionary); }
    auto Values() const { return std::views::values(*_dictionary); }
    auto begin() const { return _dictionary->begin(); }
    auto end() const { return _dictionary->end(); }

    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const auto found = _dictionary->find(key);
        value = found == end() ? TValue{} : found->second;
        return found != end();
    }

    void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const
    {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary->size())
            throw std::out_of_range("The dictionary does not fit into the array");
        std::ranges::copy(*_dictionary, array.subspan(arrayIndex).begin());
    }

private:
    static std::logic_error ReadOnlyException() { return std::logic_error("This dictionary is read-only"); }

    void Add(const TKey&, const TValue&) override { throw ReadOnlyException(); }
    void Set(const TKey&, const TValue&) override { throw ReadOnlyException(); }
    bool Remove(const TKey&) override { throw ReadOnlyException(); }
    bool Remove(const TKey&, const TValue&) override { throw ReadOnlyException(); }
    void Clear() override { throw ReadOnlyException(); }

    const Map* _dictionary;
};
