#pragma once

#include "engine/resources/ContentNode.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <map>
#include <optional>

// Field types are those of ContentNode.h, Ref, Event, enumerations, classes with a Describe of their own, and vectors,
// arrays, optionals and string-keyed maps of these. An enumeration is written by name when it has
//     constexpr std::string_view EnumNames(Fill) { return "None=-1 Horizontal Vertical"; }
// and by number otherwise.

// Tells, while a tree is copied, which copy each of its objects and components has.
class CopyMap final {
public:
    void Add(const Entity& source, Entity& copy) { pairs.emplace_back(&source, &copy); }
    // What lies outside the tree stands for itself.
    Entity* operator[](Entity* source) const;

private:
    std::vector<std::pair<const Entity*, Entity*>> pairs;
};

template <class T>
concept Described = requires { &T::Describe; };

template <class T>
const FieldList& FieldsOf();

template <class T>
    requires std::is_enum_v<T>
void ReadField(const ContentNode& node, T& value)
{
    if constexpr (requires { EnumNames(value); })
        value = static_cast<T>(node.AsEnum(EnumNames(value)));
    else
        value = static_cast<T>(node.AsInt());
}

template <Described T>
void ReadField(const ContentNode& node, T& value)
{
    FieldsOf<T>().Read(&value, node);
}

template <class T>
void ReadField(const ContentNode& node, Ref<T>& value)
{
    if (node.IsNull())
        value = {};
    else if constexpr (std::same_as<T, GameObject>)
        value = node.AsObject();
    else if (!(value = node.AsObject().GetComponent<T>()))
        node.Fail("that object lacks the component which this field needs");
}

template <class T>
void ReadField(const ContentNode& node, std::optional<T>& value)
{
    value.reset();
    if (!node.IsNull())
        ReadField(node, value.emplace());
}

template <class T>
void ReadField(const ContentNode& node, std::vector<T>& values)
{
    values.clear();
    for (std::size_t i = 0; i < node.Size(); ++i) {
        T value{};
        ReadField(node.At(i), value);
        values.push_back(std::move(value));
    }
}

template <class T, std::size_t N>
void ReadField(const ContentNode& node, std::array<T, N>& values)
{
    if (node.Size() != N)
        node.Fail("expected " + std::to_string(N) + " entries");
    for (std::size_t i = 0; i < N; ++i)
        ReadField(node.At(i), values[i]);
}

template <class T, class Less>
void ReadField(const ContentNode& node, std::map<std::string, T, Less>& values)
{
    for (const std::string& key : node.Keys())
        ReadField(node[key], values[key]);
}

template <class T>
void RemapField(Ref<T>& value, const CopyMap& map)
{
    value = static_cast<T*>(map[value.Get()]);
}

// Turns the references inside a copied value toward the copy.
template <class T>
void RemapField(T& value, const CopyMap& map)
{
    if constexpr (Described<T>) {
        FieldsOf<T>().Copy(&value, &value, map);
    } else if constexpr (requires { value.second; }) {
        RemapField(value.second, map);
    } else if constexpr (requires { value.has_value(); }) {
        if (value)
            RemapField(*value, map);
    } else if constexpr (requires { requires std::is_class_v<typename T::value_type>; }) {
        for (auto& element : value)
            RemapField(element, map);
    }
}

// Handed to a class's `static void Describe(Fields<T>&)`, which lists once what content may set and call. The one
// list serves loading, copying, binding and checking.
template <class T>
class Fields final {
public:
    explicit Fields(FieldList& list) : list(list) {}

    template <class B>
    void Base()
    {
        const auto up = [](void* self) { return static_cast<B*>(static_cast<T*>(self)); };
        for (const FieldList::Field& field : FieldsOf<B>().fields)
            list.fields.push_back({field.name,
                                   [&field, up](void* self, const ContentNode& node) { field.read(up(self), node); },
                                   [&field, up](void* self, void* source, const CopyMap& map) {
                                       field.copy(up(self), up(source), map);
                                   }});
        for (const FieldList::Operation& operation : FieldsOf<B>().operations)
            list.operations.push_back(
                {operation.name, operation.parameter, [&operation, up](void* self, const OperationArgument& argument) {
                     operation.call(up(self), argument);
                 }});
    }

    template <class Value, class Owner>
    void Field(std::string_view name, Value Owner::* member)
    {
        list.fields.push_back(
            {name, [member](void* self, const ContentNode& node) { ReadField(node, static_cast<T*>(self)->*member); },
             [member](void* self, void* source, const CopyMap& map) {
                 if (self != source)
                     static_cast<T*>(self)->*member = static_cast<T*>(source)->*member;
                 RemapField(static_cast<T*>(self)->*member, map);
             }});
    }

    template <class Owner>
    void Operation(std::string_view name, void (Owner::*method)())
    {
        list.operations.push_back(
            {name, {}, [method](void* self, const OperationArgument&) { (static_cast<T*>(self)->*method)(); }});
    }

    // The parameter is a bool, int, float or string.
    template <class Owner, class Parameter>
    void Operation(std::string_view name, void (Owner::*method)(Parameter))
    {
        using Value = std::remove_cvref_t<Parameter>;
        list.operations.push_back({name, Value{}, [method](void* self, const OperationArgument& argument) {
                                       (static_cast<T*>(self)->*method)(std::get<Value>(argument));
                                   }});
    }

private:
    FieldList& list;
};

template <class T, class Declaring>
void DescribeAs(Fields<T>& fields, void (*describe)(Fields<Declaring>&))
{
    if constexpr (std::same_as<T, Declaring>)
        describe(fields);
    else
        fields.template Base<Declaring>();
}

// A class without a Describe of its own has its base's fields.
template <class T>
const FieldList& FieldsOf()
{
    static const FieldList* const list = [] {
        auto* const made = new FieldList;
        if constexpr (Described<T>) {
            Fields<T> fields{*made};
            DescribeAs(fields, &T::Describe);
        }
        return made;
    }();
    return *list;
}

#define REGISTER_COMPONENT(Class)                                                                                      \
    [[maybe_unused]] static const bool kRegistered##Class =                                                            \
        ComponentType::Of<Class>().Register(#Class, &FieldsOf<Class>)
