#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

template <class T>
class Fields;

// The board's registry of object templates by name: cells, walls, blockers, layers, gates and markers. One lives in
// the game scene and is reached through `main`; its list comes from content, and each lookup makes a fresh copy that
// belongs to whoever asked. Pooled pieces (chips, specials, effects) come from the pools instead.
//
// A key that is not registered is a mistake of the content: the lookup throws, naming the key, and the build step that
// asked does not complete.
class ContentAssistant final : public Component {
public:
    struct ContentAssistantItem {
        static void Describe(Fields<ContentAssistantItem>& fields);

        Ref<GameObject> item;
        // A grouping label for whoever edits the list; not a key.
        std::string category;
    };

    static inline Ref<ContentAssistant> main;

    static void Describe(Fields<ContentAssistant>& fields);

    // Indexes the list by the templates' names; two with one name are refused.
    void OnCreate() override;

    bool Has(std::string_view key) const { return content.contains(key); }
    // A copy with no parent, at the template's own place.
    Ref<GameObject> GetItem(std::string_view key) const;
    Ref<GameObject> GetItem(std::string_view key, Vector3 position) const;
    Ref<GameObject> GetItem(std::string_view key, Vector3 position, float rotation) const;

    template <class T>
    Ref<T> GetItem(std::string_view key) const
    {
        return GetItem(key)->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetItem(std::string_view key, Vector3 position) const
    {
        return GetItem(key, position)->GetComponent<T>();
    }

    std::vector<ContentAssistantItem> cItems;
    std::map<std::string, Ref<GameObject>, std::less<>> content;
    Ref<GameObject> zObj;
};
