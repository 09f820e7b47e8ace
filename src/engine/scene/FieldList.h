#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ContentNode;
class CopyMap;

// What a widget hands to an operation that content has bound to it.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

// The fields and operations of one class with their types erased. Fields<T> fills it; `self` is always a T.
struct FieldList {
    struct Field {
        std::string_view name;
        std::function<void(void* self, const ContentNode& node)> read;
        std::function<void(void* self, void* source, const CopyMap& map)> copy;
    };

    struct Operation {
        std::string_view name;
        // A value of the type that it takes.
        OperationArgument parameter;
        std::function<void(void* self, const OperationArgument& argument)> call;
    };

    // Sets the fields that the node names, and fails on a key that is none.
    void Read(void* self, const ContentNode& node) const;
    void Read(void* self, std::string_view name, const ContentNode& value) const;
    void Copy(void* self, void* source, const CopyMap& map) const;
    const Operation* FindOperation(std::string_view name) const;

    std::vector<Field> fields;
    std::vector<Operation> operations;
};
