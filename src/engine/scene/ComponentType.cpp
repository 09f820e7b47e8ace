/*
 * Keeps one table from class name to type, filled by Register while static initializers run and
 * read by Named. A type without a describe function answers GetFields with a shared empty list.
 */
#include "engine/scene/ComponentType.h"

#include <map>

namespace {

std::map<std::string_view, const ComponentType*>& Registry()
{
    // Local to the function, so it is built by whichever static initializer registers first.
    static std::map<std::string_view, const ComponentType*> registry;
    return registry;
}

} // namespace

const ComponentType* ComponentType::Named(std::string_view name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

bool ComponentType::Register(std::string_view className, const FieldList& (*describe)())
{
    name = className;
    fields = describe;
    // A name already taken keeps its first type, and the result is false.
    return Registry().emplace(name, this).second;
}

const FieldList& ComponentType::GetFields() const
{
    static const FieldList none;
    return fields ? fields() : none;
}
