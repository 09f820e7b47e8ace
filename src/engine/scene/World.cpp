/*
 * Trees are first built without hooks, then woken: Create enters each component in the lists of
 * the hooks it has, and Refresh decides whether it runs and queues its start. RunStarts and Run
 * later call the hooks from those lists. Destruction goes the other way, with the leaving hooks
 * first, then the handles, and the memory last. Dead entities rest in the graveyard until
 * FinishDestruction, because hook lists and walks in progress hold plain pointers to them; it must
 * therefore run outside any hook or walk.
 */
#include "engine/scene/World.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace {

void Call(Component& component, void (Component::*hook)())
{
    Log::Guard(component.Type().name, [&] { (component.*hook)(); });
}

// Pairs components and children by index, which holds because CopyShape adds both in the source's
// order and no hook has run in between.
void CopyFields(const GameObject& source, const GameObject& copy, const CopyMap& map)
{
    for (std::size_t i = 0; i < source.Components().size(); ++i) {
        // The cast to void* gives the start of the complete object, whatever class the reference
        // has.
        Component& original = *source.Components()[i];
        original.Type().GetFields().Copy(dynamic_cast<void*>(copy.Components()[i].get()),
                                         dynamic_cast<void*>(&original), map);
    }
    for (int i = 0; i < copy.GetTransform().ChildCount(); ++i)
        CopyFields(source.GetTransform().Child(i).GetObject(), copy.GetTransform().Child(i).GetObject(), map);
}

} // namespace

World& World::Get()
{
    static auto* const world = new World;
    return *world;
}

// The tree's links own an object from here until Bury hands it to the graveyard.
GameObject& World::NewObject(std::string name, bool isTemplate, Transform* parent)
{
    auto* const object = new GameObject{std::move(name), isTemplate};
    object->transform.Link(parent);
    if (parent)
        object->layer = parent->object->layer;
    return *object;
}

Component& World::NewComponent(GameObject& object, const ComponentType& type)
{
    Component& component = *object.components.emplace_back(type.make());
    component.object = &object;
    component.transform = &object.transform;
    component.type = &type;
    return component;
}

GameObject& World::Copy(GameObject& source, Transform* parent)
{
    // Made apart and attached last, since the parent may lie inside the source.
    CopyMap map;
    GameObject& copy = CopyShape(source, nullptr, map);
    // By now the map pairs the whole tree, so a field may refer to an object that comes later in
    // it.
    CopyFields(source, copy, map);
    if (parent) {
        // Built without a parent, the copy stands among the roots and has to leave them first.
        copy.transform.Unlink();
        copy.transform.Link(parent);
    }
    return copy;
}

GameObject& World::CopyShape(GameObject& source, Transform* parent, CopyMap& map)
{
    GameObject& copy = NewObject(source.name, false, parent);
    copy.layer = source.layer;
    copy.activeSelf = source.activeSelf;
    copy.transform.localPosition = source.transform.localPosition;
    copy.transform.localScale = source.transform.localScale;
    copy.transform.localRotation = source.transform.localRotation;
    map.Add(source, copy);
    map.Add(source.transform, copy.transform);
    for (const auto& component : source.components) {
        Component& twin = NewComponent(copy, *component->type);
        twin.enabled = component->enabled;
        map.Add(*component, twin);
    }
    for (const Transform* child : source.transform.children)
        CopyShape(*child->object, &copy.transform, map);
    return copy;
}

void World::Gather(const GameObject& object, bool enterPooled)
{
    for (const auto& component : object.components)
        gathered.push_back(component.get());
    for (const Transform* child : object.transform.children)
        if (enterPooled || !child->object->pooled)
            Gather(*child->object, enterPooled);
}

template <class Visit>
void World::ForEachBelow(const GameObject& root, Visit visit, bool enterPooled)
{
    // A walk started by a hook stacks its snapshot above this one and cuts it off again. If this
    // walk holds 0 to 4, an inner one of three takes 5 to 7. Indices are used since the vector may
    // move as it grows.
    const std::size_t first = gathered.size();
    Gather(root, enterPooled);
    for (std::size_t i = first, end = gathered.size(); i < end; ++i)
        if (gathered[i]->IsAlive())
            visit(*gathered[i]);
    gathered.resize(first);
}

void World::Awaken(GameObject& root)
{
    // Activity is settled for the whole tree before any hook runs, and every OnCreate of the
    // snapshot precedes its first OnEnable.
    UpdateActivity(root);
    ForEachBelow(root, [this](Component& component) { Create(component); });
    ForEachBelow(root, [this](Component& component) { Refresh(component); });
}

void World::Awaken(Component& component)
{
    Create(component);
    Refresh(component);
}

void World::Create(Component& component)
{
    if (component.object->isTemplate || component.dying || std::exchange(component.created, true))
        return;
    component.serial = ++lastSerial;
    const auto enlist = [&](bool hasHook, HookList& list) {
        if (!hasHook)
            return;
        // Serials rise, so a newcomer of equal or higher priority value keeps the list sorted.
        // After priorities 0 and 5, another 0 belongs before the 5 and leaves the sorting to the
        // next Run.
        list.sorted = list.sorted && (list.components.empty() || RunsBefore(list.components.back(), &component));
        list.components.push_back(&component);
    };
    enlist(component.type->hasFixedStep, fixedStep);
    enlist(component.type->hasFrame, frame);
    enlist(component.type->hasAnimate, animate);
    enlist(component.type->hasAfterFrame, afterFrame);
    Call(component, &Component::OnCreate);
}

void World::UpdateActivity(GameObject& object)
{
    const Transform* const parent = object.transform.parent;
    // Reads the parent's result, so a parent must be updated before its children.
    object.activeInHierarchy =
        object.activeSelf && !object.isTemplate && object.IsAlive() && (!parent || parent->object->activeInHierarchy);
    for (const Transform* child : object.transform.children)
        UpdateActivity(*child->object);
}

void World::Refresh(GameObject& root)
{
    const bool wasActive = root.activeInHierarchy;
    const Transform* const parent = root.transform.parent;
    // When the root's own state would not change, nothing below it can change through it, and the
    // walk is spared.
    if (wasActive == (root.activeSelf && (!parent || parent->object->activeInHierarchy)))
        return;
    UpdateActivity(root);
    ForEachBelow(root, [this](Component& component) { Refresh(component); });
}

void World::Refresh(Component& component)
{
    const bool active = component.object->activeInHierarchy && !component.dying;
    // An inactive object or a dying component loses its routines; clearing only the enabled flag
    // leaves them be.
    if (!active)
        component.StopAllRoutines();

    const bool runs = active && component.created && component.enabled;
    // The new state is stored before the hook is called, so a hook that leads back here compares
    // against it, and repeated calls run no hook twice.
    if (runs == std::exchange(component.running, runs))
        return;
    // The flag keeps a component that is switched off and on again from being queued twice.
    if (runs && !component.started && !std::exchange(component.awaitsStart, true))
        toStart.push_back(&component);
    Call(component, runs ? &Component::OnEnable : &Component::OnDisable);
}

bool World::RunsBefore(const Component* a, const Component* b)
{
    return std::pair{a->type->priority, a->serial} < std::pair{b->type->priority, b->serial};
}

void World::RunStarts()
{
    // What a start hook creates starts in this same phase, after those that were already waiting.
    for (std::size_t done = 0; done < toStart.size();) {
        // Only the part not yet handled is sorted. Starts queued by this batch lie beyond its end
        // and form the next one.
        std::sort(toStart.begin() + static_cast<std::ptrdiff_t>(done), toStart.end(), RunsBefore);
        for (const std::size_t end = toStart.size(); done < end; ++done) {
            Component& component = *toStart[done];
            component.awaitsStart = false;
            // One that was disabled while waiting is passed over; with awaitsStart cleared,
            // enabling it queues it again.
            if (component.running && !std::exchange(component.started, true))
                Call(component, &Component::OnStart);
        }
    }
    toStart.clear();
}

void World::Run(HookList& list, void (Component::*hook)())
{
    if (!std::exchange(list.sorted, true))
        std::ranges::sort(list.components, RunsBefore);
    // The count is fixed up front, so components that a hook creates wait for the next run.
    // Destroyed ones stay in the list but are no longer running.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i)
        if (Component& component = *list.components[i]; component.running && component.started)
            Call(component, hook);
}

void World::Broadcast(const std::function<void(Component&)>& hook)
{
    std::vector<Component*> all;
    for (const Transform* root : roots)
        ForEachBelow(*root->object, [&](Component& component) { all.push_back(&component); });
    std::erase_if(all, [](const Component* component) { return !component->running; });
    std::ranges::sort(all, RunsBefore);
    // Tested again because an earlier hook may have disabled or destroyed it.
    for (Component* component : all)
        if (component->running)
            Log::Guard(component->type->name, [&] { hook(*component); });
}

void World::Notify(GameObject& instance, void (Component::*hook)())
{
    const auto notify = [hook](Component& component) {
        if (component.created && !component.dying)
            Call(component, hook);
    };
    ForEachBelow(instance, notify, false);
}

void World::DestroyLater(Ref<Entity> target, float delaySeconds)
{
    doomed.push_back({target, Time::Now() + delaySeconds - Time::kSlack});
}

void World::DestroyNow(Entity& target)
{
    if (auto* const object = dynamic_cast<GameObject*>(&target)) {
        TakeLeave(*object);
        // A hook may have destroyed the object already, and burying it again would give it two
        // owners in the graveyard.
        if (!object->IsAlive())
            return;
        object->transform.Unlink();
        Bury(*object);
        return;
    }
    auto& component = static_cast<Component&>(target);
    TakeLeave(component);
    if (!component.IsAlive())
        return;
    component.Retire();
    auto& components = component.object->components;
    // Looked up only after the hooks, which may have added or removed components.
    const auto owner = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    graveyard.push_back(std::move(*owner));
    components.erase(owner);
}

void World::TakeLeave(Component& component)
{
    // Set before any hook, so destroying the component again from its own hooks does nothing. It
    // also makes Refresh stop it, which puts OnDisable before OnDestroy.
    if (std::exchange(component.dying, true))
        return;
    Refresh(component);
    if (component.created)
        Call(component, &Component::OnDestroy);
}

// Every hook of the tree runs while all its handles still hold. A hook may move a child to safety, or add one.
void World::TakeLeave(GameObject& root)
{
    // Passes repeat until one finds nothing left to take leave, which catches components added by
    // the hooks. Those moved out of the tree since the snapshot are spared.
    for (bool again = true; std::exchange(again, false);)
        ForEachBelow(root, [&](Component& component) {
            if (component.dying || (component.object != &root && !component.transform->IsBelow(root.transform)))
                return;
            TakeLeave(component);
            again = true;
        });
}

void World::Bury(GameObject& object)
{
    for (const Transform* child : std::exchange(object.transform.children, {}))
        Bury(*child->object);
    // The components stay owned by their object and are freed with it; here just their handles
    // die.
    for (const auto& component : object.components)
        component->Retire();
    object.transform.Retire();
    object.transform.parent = nullptr;
    object.activeInHierarchy = false;
    object.Retire();
    graveyard.emplace_back(&object);
}

void World::FinishDestruction()
{
    // By index: a destroy hook may doom more.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        if (const Doomed entry = doomed[i]; entry.target && entry.at <= Time::Now())
            DestroyNow(*entry.target);
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.target; });

    if (graveyard.empty())
        return;
    // Has to precede the clearing of the graveyard, as IsAlive reads the components' memory.
    for (auto* list : {&fixedStep.components, &frame.components, &animate.components, &afterFrame.components, &toStart})
        std::erase_if(*list, [](const Component* component) { return !component->IsAlive(); });
    graveyard.clear();
}

void World::DestroyAll()
{
    // The last root is fetched anew each time, so roots added or removed by a hook are accounted
    // for.
    while (!roots.empty())
        DestroyNow(*roots.back()->object);
}
