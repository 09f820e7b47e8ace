#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class ComponentType;
class GameObject;
class Transform;
template <class T>
class Fields;

// The base of everything that gives a GameObject behaviour. Its object owns it, and it dies with the object or by
// Destroy. A class that content may name lists its fields in `Describe` and has REGISTER_COMPONENT in its source file.
// The searching templates are defined in GameObject.h.
class Component : public Entity {
public:
    // Within each phase of a frame, classes with a lower priority run first. Hide this to change it.
    static constexpr int kPriority = 0;

    // Once, inside Instantiate or AddComponent, also on an inactive object, with the whole tree's fields set.
    virtual void OnCreate() {}
    // Each time the component comes to be enabled on an active object; OnDisable when that ends.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the first of the four hooks below.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    // After routines and tweens: where animators write their poses.
    virtual void OnAnimate() {}
    virtual void OnAfterFrame() {}
    virtual void OnDestroy() {}
    virtual void OnTakenFromPool() {}
    virtual void OnReturnedToPool() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    GameObject& GetObject() const { return *object; }
    Transform& GetTransform() const { return *transform; }
    const ComponentType& Type() const { return *type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return running; }

    // Runs it at once up to its first wait. It stops when the object is deactivated or this component is destroyed;
    // on an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls an operation of the field list later, as a routine of this component.
    RoutineHandle CallAfter(float seconds, std::string_view operation);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Scheduler;
    friend class World;

    GameObject* object = nullptr;
    Transform* transform = nullptr;
    const ComponentType* type = nullptr;
    std::uint64_t serial = 0;
    int routineCount = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool awaitsStart = false;
    bool started = false;
    bool dying = false;
};
