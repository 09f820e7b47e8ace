#pragma once

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

class CopyMap;

// Owns every object and takes components through their lives: creation, enabling, the repeated hooks, destruction.
// There is one, which never dies. Only the engine uses this class.
class World final {
public:
    static World& Get();

    // These build without running a hook; Awaken then runs them for the whole tree.
    GameObject& NewObject(std::string name, bool isTemplate, Transform* parent);
    Component& NewComponent(GameObject& object, const ComponentType& type);
    GameObject& Copy(GameObject& source, Transform* parent);
    static void SetActiveQuietly(GameObject& object, bool active) { object.activeSelf = active; }
    void Awaken(GameObject& root);
    void Awaken(Component& component);

    // Runs the enable or disable hooks that a changed flag or parent calls for.
    void Refresh(GameObject& root);
    void Refresh(Component& component);

    void DestroyLater(Ref<Entity> target, float delaySeconds);
    void DestroyNow(Entity& target);
    void FinishDestruction();
    void DestroyAll();

    void RunFixedStep() { Run(fixedStep, &Component::OnFixedStep); }
    void RunStarts();
    void RunFrame() { Run(frame, &Component::OnFrame); }
    void RunAnimate() { Run(animate, &Component::OnAnimate); }
    void RunAfterFrame() { Run(afterFrame, &Component::OnAfterFrame); }
    // To every enabled component of an active object, in the order of the hooks.
    void Broadcast(const std::function<void(Component&)>& hook);
    // To the created components of a pooled object, but not to other pooled objects that hang below it.
    void Notify(GameObject& instance, void (Component::*hook)());

    std::vector<Transform*> roots;
    std::vector<Transform*> templateRoots;

private:
    struct HookList {
        std::vector<Component*> components;
        bool sorted = true;
    };

    struct Doomed {
        Ref<Entity> target;
        double at = 0.;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    static void Run(HookList& list, void (Component::*hook)());
    static void UpdateActivity(GameObject& object);
    GameObject& CopyShape(GameObject& source, Transform* parent, CopyMap& map);
    void Create(Component& component);
    void TakeLeave(Component& component);
    void TakeLeave(GameObject& root);
    void Bury(GameObject& object);

    void Gather(const GameObject& object, bool enterPooled);
    template <class Visit>
    void ForEachBelow(const GameObject& root, Visit visit, bool enterPooled = true);

    HookList fixedStep;
    HookList frame;
    HookList animate;
    HookList afterFrame;
    std::vector<Component*> toStart;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Entity>> graveyard;
    // A stack of snapshots: hooks may change the tree that is being walked, and may start walks of their own.
    std::vector<Component*> gathered;
    std::uint64_t lastSerial = 0;
};
