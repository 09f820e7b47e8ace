#pragma once

#include "engine/scene/ComponentType.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"

#include <memory>

// A named node of the scene tree that carries components. The world owns it; it dies by Destroy, or with its parent.
// A template is such a tree outside the scene: it gets no hooks and serves only to be copied by Instantiate.
class GameObject final : public Entity {
public:
    static Ref<GameObject> Create(std::string name = "New Game Object", Ref<Transform> parent = {});
    // By the names from a root down, joined with "/"; inactive objects are found too.
    static Ref<GameObject> Find(std::string_view path);
    static std::span<Transform* const> Roots();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string Path() const;
    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value) { layer = value; }
    Transform& GetTransform() const { return transform; }
    bool IsTemplate() const { return isTemplate; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    template <class T>
    Ref<T> AddComponent()
    {
        return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
    }
    // In the order of adding, without the transform.
    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    // The first component that is a T, or null. T may be an interface that is not a Component.
    template <class T>
    T* TryGet() const
    {
        if constexpr (std::same_as<T, Transform>)
            return &transform;
        for (const auto& component : components)
            if (T* const match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    template <class T>
    Ref<T> GetComponent() const
    {
        return TryGet<T>();
    }

    // Visits this object's components and then each child's, depth first, until `visit` returns false. It allocates
    // nothing; `visit` must not change the tree. Inactive objects below this one are left out unless asked for.
    template <class T, class Visit>
    bool VisitInChildren(Visit&& visit, bool includeInactive = false) const
    {
        if constexpr (std::same_as<T, Transform>)
            if (!visit(transform))
                return false;
        for (const auto& component : components)
            if (T* const match = dynamic_cast<T*>(component.get()); match && !visit(*match))
                return false;
        for (const Transform* child : transform.Children()) {
            const GameObject& below = child->GetObject();
            if ((includeInactive || below.activeSelf) && !below.VisitInChildren<T>(visit, includeInactive))
                return false;
        }
        return true;
    }

    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        Ref<T> first;
        VisitInChildren<T>([&](T& match) { return !(first = match); }, includeInactive);
        return first;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Ref<T>> all;
        VisitInChildren<T>([&](T& match) { return static_cast<bool>(all.emplace_back(match)); }, includeInactive);
        return all;
    }

    // On this object or the nearest one above it.
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        for (const Transform* at = &transform; at; at = at->Parent())
            if (T* const match = at->GetObject().TryGet<T>())
                return match;
        return {};
    }

private:
    friend class Pool;
    friend class Transform;
    friend class World;

    GameObject(std::string name, bool isTemplate);
    Component* AddComponent(const ComponentType& type);

    std::string name;
    mutable Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    Layer layer = Layer::Default;
    bool isTemplate;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool pooled = false;
};

// Copies a template or a live tree with its local placement. References that point into the tree point into the copy.
Ref<GameObject> Instantiate(Ref<GameObject> source, Ref<Transform> parent = {});

template <std::derived_from<Component> T>
Ref<T> Instantiate(Ref<T> source, Ref<Transform> parent = {})
{
    return Instantiate(Ref<GameObject>{source->GetObject()}, parent)->template GetComponent<T>();
}

// At the end of the frame in which the delay runs out. An empty or dead target is ignored.
void Destroy(Ref<Entity> target, float delaySeconds = 0.f);
// At once. The memory stays until the frame ends, so the caller may be a part of what it destroys.
void DestroyNow(Ref<Entity> target);

// The first T on an active object of the scene.
template <class T>
Ref<T> FindInScene()
{
    for (const Transform* root : GameObject::Roots())
        if (root->GetObject().IsActiveSelf())
            if (const Ref<T> match = root->GetComponentInChildren<T>())
                return match;
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const
{
    return object->GetComponent<T>();
}

template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const
{
    return object->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const
{
    return object->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
Ref<T> Component::GetComponentInParent() const
{
    return object->GetComponentInParent<T>();
}
