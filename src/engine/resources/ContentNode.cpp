/*
 * Reads JSON values into typed fields and turns each mismatch it finds into a ContentError that
 * names the place. At and operator[] make child nodes that extend `where` and pass `self` and
 * `root` on, so a value deep inside can still report its full key and follow object paths. The As
 * functions check the kind before they convert, and the ReadField overloads build on them.
 */
#include "engine/resources/ContentNode.h"

#include "engine/resources/Templates.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>

// Only a pointer to the JSON is kept, so the document must outlive this node and the children made
// from it.
ContentNode::ContentNode(const nlohmann::json& value, std::string where, GameObject* self, GameObject* root)
    : value(&value), where(std::move(where)), self(self), root(root)
{}

bool ContentNode::IsNull() const
{
    return value->is_null();
}
bool ContentNode::IsBool() const
{
    return value->is_boolean();
}
bool ContentNode::IsNumber() const
{
    return value->is_number();
}
bool ContentNode::IsString() const
{
    return value->is_string();
}
bool ContentNode::IsArray() const
{
    return value->is_array();
}
bool ContentNode::IsObject() const
{
    return value->is_object();
}

bool ContentNode::AsBool() const
{
    Expect(IsBool(), "true or false");
    return value->get<bool>();
}

int ContentNode::AsInt() const
{
    // Looks at how the number is written: 3 passes, 3.0 does not.
    Expect(value->is_number_integer(), "a whole number");
    return value->get<int>();
}

float ContentNode::AsFloat() const
{
    Expect(IsNumber(), "a number");
    return value->get<float>();
}

const std::string& ContentNode::AsString() const
{
    Expect(IsString(), "a text");
    // Refers into the JSON document and lives as long as that value does.
    return value->get_ref<const std::string&>();
}

GameObject& ContentNode::AsObject() const
{
    const std::string_view path = AsString();
    if (path.starts_with('@')) {
        // Checked before Get, so that an unknown name is reported with this node's key.
        if (!Templates::Has(path.substr(1)))
            Fail(fmt::format("unknown template \"{}\"", path.substr(1)));
        return *Templates::Get(path.substr(1));
    }
    // Self() is called only when it is needed, so a path with a leading "/" also works on a node
    // that has a root but no `self`.
    const GameObject& start = path.starts_with('/') && root ? *root : Self();
    const Ref<Transform> found = start.GetTransform().Find(path);
    if (!found)
        Fail(fmt::format("no object at \"{}\"", path));
    return found->GetObject();
}

GameObject& ContentNode::Self() const
{
    if (!self)
        Fail("only a component's field can name an object");
    return *self;
}

int ContentNode::AsEnum(std::string_view names) const
{
    // Entries are separated by spaces and count up from 0 unless `=` sets a number, from which the
    // count goes on. In "A B=5 C" A is 0, B is 5 and C is 6.
    int number = 0;
    for (std::string_view rest = names; !rest.empty(); ++number) {
        const std::string_view entry = rest.substr(0, rest.find(' '));
        // Removes the entry and the space after it; the `min` covers the last entry, which has no
        // space behind it.
        rest.remove_prefix(std::min(entry.size() + 1, rest.size()));
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos)
            std::from_chars(entry.data() + equals + 1, entry.data() + entry.size(), number);
        if (entry.substr(0, equals) == AsString())
            return number;
    }
    Fail(fmt::format("\"{}\" is not one of: {}", AsString(), names));
}

std::size_t ContentNode::Size() const
{
    Expect(IsArray(), "a list");
    return value->size();
}

ContentNode ContentNode::At(std::size_t index) const
{
    // Size() fails first if the value is no list at all.
    Expect(index < Size(), "a longer list");
    return {(*value)[index], fmt::format("{}[{}]", where, index), self, root};
}

std::vector<std::string> ContentNode::Keys() const
{
    Expect(IsObject(), "an object");
    std::vector<std::string> keys;
    for (const auto& item : value->items())
        keys.push_back(item.key());
    return keys;
}

bool ContentNode::Has(std::string_view key) const
{
    // On a value that is no object this is false and does not throw, so operator[] then reports
    // the key as missing.
    return value->contains(key);
}

ContentNode ContentNode::operator[](std::string_view key) const
{
    if (!Has(key))
        Fail(fmt::format("\"{}\" is missing", key));
    // The child's place grows by the key: "menu" and "title" give "menu.title".
    return {*value->find(key), fmt::format("{}.{}", where, key), self, root};
}

void ContentNode::Fail(std::string_view problem) const
{
    throw ContentError{fmt::format("{}: {}", where, problem)};
}

void ContentNode::Expect(bool holds, std::string_view what) const
{
    // The found value is written out only on failure and cut to 40 characters, so a large object
    // does not flood the message.
    if (!holds)
        Fail(fmt::format("expected {}, found {:.40}", what, value->dump()));
}

void ReadField(const ContentNode& node, bool& value)
{
    value = node.AsBool();
}
void ReadField(const ContentNode& node, int& value)
{
    value = node.AsInt();
}
void ReadField(const ContentNode& node, float& value)
{
    value = node.AsFloat();
}
void ReadField(const ContentNode& node, std::string& value)
{
    value = node.AsString();
}

void ReadField(const ContentNode& node, Vector2& value)
{
    if (node.IsNumber())
        value = {node.AsFloat(), node.AsFloat()};
    else if (node.Size() == 2)
        value = {node.At(0).AsFloat(), node.At(1).AsFloat()};
    else
        node.Fail("expected [x, y]");
}

void ReadField(const ContentNode& node, Vector3& value)
{
    if (node.IsArray() && node.Size() == 3) {
        value = {node.At(0).AsFloat(), node.At(1).AsFloat(), node.At(2).AsFloat()};
        return;
    }
    // Everything but a list of three goes through the Vector2 overload, which also reports the
    // mistakes.
    Vector2 flat;
    ReadField(node, flat);
    value = {flat, value.z};
}

void ReadField(const ContentNode& node, Color& value)
{
    const std::string& text = node.AsString();
    const char* const end = text.data() + text.size();
    std::uint32_t rgba = 0;
    // The parse must stop exactly at the end, so "#12345G" is refused. Eight hex digits just fill
    // the 32 bits and cannot overflow.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, rgba, 16).ptr != end)
        node.Fail(fmt::format("expected \"#RRGGBB\" or \"#RRGGBBAA\", found \"{}\"", text));
    // Six digits mean opaque: "#FF8000" becomes 0xFF8000FF.
    if (text.size() == 7)
        rgba = rgba << 8U | 0xFFU;
    const auto byte = [rgba](unsigned shift) { return static_cast<int>(rgba >> shift & 0xFFU); };
    value = Color::Bytes(byte(24), byte(16), byte(8), byte(0));
}

void ReadField(const ContentNode& node, Rect& value)
{
    if (node.Size() != 4)
        node.Fail("expected [x, y, width, height]");
    value = {node.At(0).AsFloat(), node.At(1).AsFloat(), node.At(2).AsFloat(), node.At(3).AsFloat()};
}
