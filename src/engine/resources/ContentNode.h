#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// Wrong content. Its text names the key.
class ContentError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a scene or template while it is read. It knows where it stands, so that a mistake is reported with its
// key and a path to another object can be followed. A type becomes a field type by an overload of ReadField.
class ContentNode final {
public:
    // Paths start at `self`, or with a leading "/" at `root`.
    ContentNode(const nlohmann::json& value, std::string where, GameObject* self = nullptr, GameObject* root = nullptr);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    const std::string& AsString() const;
    // A path, or "@Name" for a template.
    GameObject& AsObject() const;
    // The object whose component this value belongs to.
    GameObject& Self() const;
    // `names` as EnumNames gives them.
    int AsEnum(std::string_view names) const;

    std::size_t Size() const;
    ContentNode At(std::size_t index) const;
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const;
    ContentNode operator[](std::string_view key) const;

    const nlohmann::json& Json() const { return *value; }
    const std::string& Where() const { return where; }
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    void Expect(bool holds, std::string_view what) const;

    const nlohmann::json* value;
    std::string where;
    GameObject* self;
    GameObject* root;
};

void ReadField(const ContentNode& node, bool& value);
void ReadField(const ContentNode& node, int& value);
void ReadField(const ContentNode& node, float& value);
void ReadField(const ContentNode& node, std::string& value);
// [x, y], or one number for both.
void ReadField(const ContentNode& node, Vector2& value);
// [x, y, z]; or as a Vector2, which leaves z as it is.
void ReadField(const ContentNode& node, Vector3& value);
// "#RRGGBB" or "#RRGGBBAA".
void ReadField(const ContentNode& node, Color& value);
// [x, y, width, height].
void ReadField(const ContentNode& node, Rect& value);
