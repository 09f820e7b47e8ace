#pragma once

#include "engine/scene/GameObject.h"

// The base of every manager: `class UIManager final : public MonoSingleton<UIManager>`. The most recently created T is
// the current one. A manager placed in a scene dies with that scene; one made by Instance belongs to none, and stays.
template <class T>
class MonoSingleton : public Component {
public:
    // Never null: without a living instance it finds one in the scene, or makes one.
    static T* Instance()
    {
        if (!_instance)
            _instance = FindInScene<T>();
        if (!_instance)
            _instance = GameObject::Create()->AddComponent<T>();
        return _instance.operator->();
    }

    // The living instance, found in the scene if need be, or null: never makes one.
    static T* Existing()
    {
        if (!_instance)
            _instance = FindInScene<T>();
        return _instance ? _instance.operator->() : nullptr;
    }

    // An override calls this first.
    void OnCreate() override { _instance = static_cast<T*>(this); }

private:
    static inline Ref<T> _instance;
};
