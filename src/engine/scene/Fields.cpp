/*
 * Applies a class's field list to an object and looks up its operations by name. Reading follows
 * the node's keys, so fields that content leaves out keep their values, while copying visits every
 * field.
 */
#include "engine/scene/Fields.h"

#include <algorithm>

Entity* CopyMap::operator[](Entity* source) const
{
    // A null source matches no pair, since Add takes references, and so comes back as null.
    const auto found = std::ranges::find(pairs, source, &std::pair<const Entity*, Entity*>::first);
    return found == pairs.end() ? source : found->second;
}

void FieldList::Read(void* self, const ContentNode& node) const
{
    for (const std::string& key : node.Keys())
        Read(self, key, node[key]);
}

void FieldList::Read(void* self, std::string_view name, const ContentNode& value) const
{
    const auto field = std::ranges::find(fields, name, &Field::name);
    if (field == fields.end())
        value.Fail("unknown field");
    field->read(self, value);
}

void FieldList::Copy(void* self, void* source, const CopyMap& map) const
{
    for (const Field& field : fields)
        field.copy(self, source, map);
}

const FieldList::Operation* FieldList::FindOperation(std::string_view name) const
{
    const auto found = std::ranges::find(operations, name, &Operation::name);
    // The pointer goes into the vector, so it holds only while no operation is added; lists from
    // FieldsOf are complete before they are handed out.
    return found == operations.end() ? nullptr : &*found;
}
