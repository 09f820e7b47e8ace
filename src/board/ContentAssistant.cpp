/*
 * Builds a name index over the templates listed in cItems and hands out copies of them. OnCreate
 * has to run before a lookup can succeed, and the longer GetItem overloads build on the shorter
 * ones, so a missing key fails in one place.
 */
#include "board/ContentAssistant.h"

#include "engine/resources/ContentNode.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ContentAssistant);

void ContentAssistant::ContentAssistantItem::Describe(Fields<ContentAssistantItem>& fields)
{
    fields.Field("item", &ContentAssistantItem::item);
    fields.Field("category", &ContentAssistantItem::category);
}

void ContentAssistant::Describe(Fields<ContentAssistant>& fields)
{
    fields.Field("cItems", &ContentAssistant::cItems);
}

void ContentAssistant::OnCreate()
{
    main = this;
    // Starting from an empty index keeps a repeated call from reporting its own earlier entries as
    // duplicates.
    content.clear();
    for (const ContentAssistantItem& entry : cItems) {
        if (!entry.item)
            throw ContentError("ContentAssistant: an entry of cItems names no template");
        const std::string& name = entry.item->Name();
        // On a name already present, emplace keeps the first entry and returns false in second.
        if (!content.emplace(name, entry.item).second)
            throw ContentError("ContentAssistant: two templates are named \"" + name + "\"");
    }
}

Ref<GameObject> ContentAssistant::GetItem(std::string_view key) const
{
    // The map's transparent comparator lets a string_view be searched without building a string.
    const auto found = content.find(key);
    if (found == content.end() || !found->second)
        throw ContentError("ContentAssistant: no template is registered as \"" + std::string{key} +
                           "\"; add it to the board's cItems");
    return Instantiate(found->second);
}

Ref<GameObject> ContentAssistant::GetItem(std::string_view key, Vector3 position) const
{
    const Ref<GameObject> copy = GetItem(key);
    copy->GetTransform().SetPosition(position);
    return copy;
}

Ref<GameObject> ContentAssistant::GetItem(std::string_view key, Vector3 position, float rotation) const
{
    const Ref<GameObject> copy = GetItem(key, position);
    copy->GetTransform().SetRotation(rotation);
    return copy;
}
