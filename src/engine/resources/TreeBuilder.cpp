/*
 * Turns a JSON description into objects and components on a given root. Build applies the tree
 * recursively, base first, then placement, components and children, while component fields are
 * only queued in pending; once the objects exist, it reads that queue. Parameters are filled into
 * copies that stay in expanded as long as the builder. Attempt bounds how much one mistake loses
 * and collects its text in problems. The queue is not emptied, so a builder is good for one Build.
 */
#include "engine/resources/TreeBuilder.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <fmt/core.h>

#include <algorithm>

using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 11> kObjectKeys{
    "name", "base", "with", "parameters", "active", "layer", "position", "scale", "rotation", "components", "children"};

// A text that is nothing but "${name}" takes the parameter's own type; elsewhere the parameter is written out.
void Substitute(json& value, const json& parameters, const std::string& where)
{
    if (value.is_structured()) {
        for (json& element : value)
            Substitute(element, parameters, where);
        return;
    }
    if (!value.is_string())
        return;
    auto& text = value.get_ref<std::string&>();
    for (std::size_t open = text.find("${"); open != std::string::npos; open = text.find("${", open)) {
        const std::size_t close = text.find('}', open);
        const std::string name = text.substr(open + 2, close - open - 2);
        if (close == std::string::npos || !parameters.contains(name))
            throw ContentError{fmt::format("{}: unknown parameter \"{}\"", where, name)};
        const json& argument = parameters[name];
        // With n = 5, "${n}" becomes the number 5. The return is needed, as text refers to the
        // string that the assignment has just replaced.
        if (open == 0 && close + 1 == text.size()) {
            value = argument;
            return;
        }
        const std::string written = argument.is_string() ? argument.get<std::string>() : argument.dump();
        text.replace(open, close + 1 - open, written);
        // Goes past what was written, so a "${" inside an argument is not expanded. In
        // "icon_${id}.png" with id 7, open is 5 and close 9; the text becomes "icon_7.png" and the
        // search goes on at 6.
        open += written.size();
    }
}

template <class T>
T ReadOr(const ContentNode& node, std::string_view key, T value)
{
    if (node.Has(key))
        ReadField(node[key], value);
    return value;
}

// Children that only followed their parent's layer follow it again.
void MoveToLayer(GameObject& object, Layer from, Layer to)
{
    // A child on another layer keeps it, along with everything below it.
    if (object.GetLayer() != from)
        return;
    object.SetLayer(to);
    for (const Transform* child : object.GetTransform().Children())
        MoveToLayer(child->GetObject(), from, to);
}

void ApplyPlacement(const ContentNode& node, GameObject& object)
{
    for (const std::string& key : node.Keys())
        if (std::ranges::count(kObjectKeys, key) == 0)
            node[key].Fail("unknown key");
    // The object's present values are the defaults, so a key left out keeps what the base set.
    World::SetActiveQuietly(object, ReadOr(node, "active", object.IsActiveSelf()));
    MoveToLayer(object, object.GetLayer(), ReadOr(node, "layer", object.GetLayer()));
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(ReadOr(node, "position", transform.LocalPosition()));
    transform.SetLocalScale(ReadOr(node, "scale", transform.LocalScale()));
    transform.SetLocalRotation(ReadOr(node, "rotation", transform.LocalRotation()));
}

} // namespace

template <class Step>
void TreeBuilder::Attempt(Step step)
{
    try {
        step();
    } catch (const ContentError& error) {
        problems.emplace_back(error.what());
    }
}

void TreeBuilder::Build(const json& tree, std::string_view name, GameObject& root)
{
    const std::string where{name};
    Attempt([&] {
        root.SetName(ReadOr(ContentNode{tree, where}, "name", where));
        Apply(WithParameters(tree, where, nullptr), where, root, root);
    });
    // Runs even if the step above failed. A base's entries were queued before those of the tree
    // built on it, so the tree's values are written last and win.
    for (const PendingFields& entry : pending)
        Attempt([&] { ReadFields(entry); });
}

const json& TreeBuilder::WithParameters(const json& tree, const std::string& where, const ContentNode* given)
{
    json parameters = tree.contains("parameters") ? tree["parameters"] : json::object();
    // A copy, so the template keeps its placeholders for the next use. A deque does not move its
    // elements when it grows at the end, so the reference stays valid.
    json& filled = expanded.emplace_back(tree);
    for (const std::string& key : given ? given->Keys() : std::vector<std::string>{}) {
        // A parameter that this tree does not declare goes on to its base. If hero is built on
        // actor and only actor declares speed, a given speed of 3 lands in hero's "with", from
        // where ApplyBase hands it to actor.
        if (parameters.contains(key))
            parameters[key] = (*given)[key].Json();
        else if (tree.contains("base"))
            filled["with"][key] = (*given)[key].Json();
        else
            (*given)[key].Fail("the base has no such parameter");
    }
    Substitute(filled, parameters, where);
    return filled;
}

// A base is applied to the object first, and the tree's own values then go over it.
void TreeBuilder::Apply(const json& tree, const std::string& where, GameObject& object, GameObject& root)
{
    const ContentNode node{tree, where, &object, &root};
    if (node.Has("base"))
        ApplyBase(node, object);
    ApplyPlacement(node, object);
    if (node.Has("components"))
        ApplyComponents(node["components"], object);
    if (node.Has("children"))
        ApplyChildren(node["children"], where, object, root);
}

void TreeBuilder::ApplyBase(const ContentNode& node, GameObject& object)
{
    const std::string& name = node["base"].AsString();
    if (!templates.contains(name))
        node["base"].Fail(fmt::format("unknown template \"{}\"", name));
    // With a built on b and b on a, the list grows to b, a and the second b is refused. Children
    // are applied while the base is open, so a template holding itself as a child is refused as
    // well.
    if (std::ranges::count(openBases, name) > 0)
        node["base"].Fail(fmt::format("\"{}\" is built on itself", name));

    const std::optional<ContentNode> given = node.Has("with") ? std::optional{node["with"]} : std::nullopt;
    const std::string where = fmt::format("{}({})", node.Where(), name);
    openBases.push_back(name);
    // The error is caught here, so the pop below runs and the tree's own values still go over the
    // base.
    Attempt([&] { Apply(WithParameters(templates[name], where, given ? &*given : nullptr), where, object, object); });
    openBases.pop_back();
}

void TreeBuilder::ApplyComponents(const ContentNode& components, GameObject& object)
{
    for (const std::string& name : components.Keys())
        Attempt([&] {
            const ComponentType* const type = ComponentType::Named(name);
            if (!type)
                components[name].Fail("unknown component");
            const auto present = object.Components();
            // A type that the object already has is changed, not added twice; its new fields are
            // queued behind the base's.
            const auto inherited = std::ranges::find(present, type, [](const auto& each) { return &each->Type(); });
            Component& component = inherited != present.end() ? **inherited : World::Get().NewComponent(object, *type);
            pending.push_back({&component, components[name]});
        });
}

// A child with the name of one that the base brought changes that child; any other is added.
void TreeBuilder::ApplyChildren(const ContentNode& children, const std::string& where, GameObject& object,
                                GameObject& root)
{
    Transform& parent = object.GetTransform();
    // Counted before the loop, so that two new children of one name in this list stay two objects.
    // This relies on new children coming after the inherited ones.
    const int inheritedCount = parent.ChildCount();
    for (std::size_t i = 0; i < children.Size(); ++i)
        Attempt([&] {
            const ContentNode node = children.At(i);
            const std::string& name = node[node.Has("name") || !node.Has("base") ? "name" : "base"].AsString();
            const auto inherited = parent.Children().first(inheritedCount);
            const auto found = std::ranges::find(inherited, name, [](auto* each) { return each->GetObject().Name(); });
            GameObject& child = found != inherited.end() ? (*found)->GetObject()
                                                         : World::Get().NewObject(name, object.IsTemplate(), &parent);
            Apply(node.Json(), where + "/" + name, child, root);
        });
}

void TreeBuilder::ReadFields(const PendingFields& entry)
{
    Component& component = *entry.component;
    for (const std::string& key : entry.fields.Keys())
        Attempt([&] {
            // "enabled" belongs to Component itself, so it is handled apart from the type's field
            // list. That list takes a bare address, and the cast to void* yields the start of the
            // whole object, which can differ from that of its Component part.
            if (key == "enabled")
                component.SetEnabled(entry.fields[key].AsBool());
            else
                component.Type().GetFields().Read(dynamic_cast<void*>(&component), key, entry.fields[key]);
        });
}
