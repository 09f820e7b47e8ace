/*
 * Creates, finds, copies and destroys scene objects through World, which owns them. Creating and
 * copying take two steps: World builds the object or component first, and Awaken follows once it
 * is in place. Destruction goes through Destroy or DestroyNow, which both turn away a bare
 * transform.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

GameObject::GameObject(std::string name, bool isTemplate) : name(std::move(name)), isTemplate(isTemplate)
{
    // The transform is a member and does not come from NewComponent, so its links and type are set
    // here. Its own `transform` pointer refers to itself.
    transform.object = this;
    transform.transform = &transform;
    transform.type = &ComponentType::Of<Transform>();
}

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent)
{
    GameObject& object = World::Get().NewObject(std::move(name), false, parent.Get());
    World::Get().Awaken(object);
    return object;
}

Ref<GameObject> GameObject::Find(std::string_view path)
{
    const std::size_t slash = path.find('/');
    // "Root/Panel/Button" looks for "Panel/Button" below a root named "Root"; a path without a
    // slash asks that root for ".". Several roots may share the name, so the search goes on until
    // one of them has the rest.
    const std::string_view rest = slash == std::string_view::npos ? "." : path.substr(slash + 1);
    for (Transform* root : Roots())
        if (root->GetObject().name == path.substr(0, slash))
            if (const Ref<Transform> found = root->Find(rest))
                return found->GetObject();
    return {};
}

std::span<Transform* const> GameObject::Roots()
{
    return World::Get().roots;
}

std::string GameObject::Path() const
{
    // Recurses up to the root, so "C" below "B" below "A" gives "A/B/C".
    return transform.parent ? transform.parent->GetObject().Path() + "/" + name : name;
}

void GameObject::SetActive(bool active)
{
    activeSelf = active;
    World::Get().Refresh(*this);
}

Component* GameObject::AddComponent(const ComponentType& type)
{
    if (!IsAlive())
        throw std::logic_error("\"" + name + "\" was destroyed and takes no more components");
    Component& component = World::Get().NewComponent(*this, type);
    World::Get().Awaken(component);
    return &component;
}

Ref<GameObject> Instantiate(Ref<GameObject> source, Ref<Transform> parent)
{
    GameObject& copy = World::Get().Copy(*source, parent.Get());
    World::Get().Awaken(copy);
    return copy;
}

namespace {

// A transform lives inside its GameObject and not in the component list, so it can only go
// together with the object.
void RefuseTransform(Ref<Entity> target)
{
    if (target.As<Transform>())
        throw std::logic_error("A transform cannot be destroyed alone; destroy its GetObject()");
}

} // namespace

void Destroy(Ref<Entity> target, float delaySeconds)
{
    RefuseTransform(target);
    World::Get().DestroyLater(target, delaySeconds);
}

void DestroyNow(Ref<Entity> target)
{
    RefuseTransform(target);
    if (target)
        World::Get().DestroyNow(*target);
}
