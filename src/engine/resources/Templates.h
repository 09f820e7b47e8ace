#pragma once

#include "engine/scene/GameObject.h"

#include <nlohmann/json_fwd.hpp>

// The named object trees of content/templates. Each is built when it is first asked for, and then kept.
// Wrong content throws ContentError.
class Templates final {
public:
    static bool Has(std::string_view name);
    // The template itself, to be given to Instantiate.
    static Ref<GameObject> Get(std::string_view name);
    static Ref<GameObject> Instantiate(std::string_view name, Ref<Transform> parent = {});
    // A live tree from a description that is not registered, such as a scene's.
    static Ref<GameObject> Build(const nlohmann::json& tree, std::string_view name, Ref<Transform> parent = {});

    // Registers more templates, as an object from name to tree. They replace packed ones of the same name.
    static void Add(const nlohmann::json& templates);
    static void Clear();

    // Builds the tree without running a hook, and gives what is wrong with it, each problem naming its key. Sprites,
    // clips and text keys are checked by the ReadField of their types.
    static std::vector<std::string> Check(const nlohmann::json& tree, std::string_view name);
};
