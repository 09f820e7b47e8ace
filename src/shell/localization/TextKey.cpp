/*
 * Reads a text key and, where a check is set, fails the node for an unknown one; an empty key
 * passes.
 */
#include "shell/localization/TextKey.h"

#include "engine/resources/ContentNode.h"

void ReadField(const ContentNode& node, TextKey& value)
{
    value = node.AsString();
    if (!value.empty() && TextKey::isKnown && !TextKey::isKnown(value))
        node.Fail("unknown text key \"" + value + "\"");
}
