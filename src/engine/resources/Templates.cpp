/*
 * Holds template descriptions as JSON and the objects built from them, both filled on demand. Get
 * builds a template through TreeBuilder and hands out the same object afterwards, Instantiate
 * passes that object on, and Build makes a live tree that is not listed. Add forgets the built
 * object of each name it replaces, so the next Get builds anew.
 */
#include "engine/resources/Templates.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TreeBuilder.h"
#include "engine/scene/World.h"

#include <fmt/core.h>

#include <map>

using nlohmann::json;

namespace {

std::optional<json> descriptions;
std::map<std::string, Ref<GameObject>, std::less<>> built;

json& Descriptions()
{
    // Without templates.json the set starts empty, and Get then reports the name as missing.
    if (!descriptions)
        descriptions = json::parse(Resources::ReadFile("templates.json").value_or("{}"));
    return *descriptions;
}

void BuildOrThrow(const json& tree, std::string_view name, GameObject& root)
{
    TreeBuilder builder{Descriptions()};
    builder.Build(tree, name, root);
    if (builder.Problems().empty())
        return;
    // The root goes before the throw, so that no half-built tree stays behind.
    DestroyNow(root);
    throw ContentError{builder.Problems().front()};
}

} // namespace

bool Templates::Has(std::string_view name)
{
    return Descriptions().contains(name);
}

Ref<GameObject> Templates::Get(std::string_view name)
{
    // A failed build leaves its entry with a destroyed object, so the Ref is tested too and the
    // template is built again.
    if (const auto found = built.find(name); found != built.end() && found->second)
        return found->second;
    if (!Has(name))
        throw ContentError{fmt::format("There is no template \"{}\"", name)};

    // Listed before it is built, so that templates may name each other.
    GameObject& root = World::Get().NewObject({}, true, nullptr);
    built[std::string{name}] = root;
    BuildOrThrow(*Descriptions().find(name), name, root);
    root.SetName(std::string{name});
    return root;
}

Ref<GameObject> Templates::Instantiate(std::string_view name, Ref<Transform> parent)
{
    return ::Instantiate(Get(name), parent);
}

Ref<GameObject> Templates::Build(const json& tree, std::string_view name, Ref<Transform> parent)
{
    GameObject& root = World::Get().NewObject({}, false, parent.Get());
    BuildOrThrow(tree, name, root);
    World::Get().Awaken(root);
    return root;
}

void Templates::Add(const json& templates)
{
    for (const auto& item : templates.items()) {
        Descriptions()[item.key()] = item.value();
        built.erase(item.key());
    }
}

void Templates::Clear()
{
    // The loop has no step of its own: it relies on DestroyNow taking each root off this list.
    for (const auto& roots = World::Get().templateRoots; !roots.empty();)
        DestroyNow(roots.back()->GetObject());
    built.clear();
    descriptions.reset();
}

std::vector<std::string> Templates::Check(const json& tree, std::string_view name)
{
    GameObject& root = World::Get().NewObject({}, true, nullptr);
    TreeBuilder builder{Descriptions()};
    builder.Build(tree, name, root);
    DestroyNow(root);
    return builder.Problems();
}
