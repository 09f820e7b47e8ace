#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

// What a Ref can point at: a GameObject or a Component. Each takes a slot of one table while it lives; a slot's
// generation rises when its holder dies, which is how every Ref to it learns of that.
class Entity {
public:
    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { Retire(); }

    // False once destroyed. The memory stays valid until the frame ends, so code that destroyed itself can ask.
    bool IsAlive() const { return Lookup(id) != nullptr; }

protected:
    Entity();
    void Retire();

private:
    template <class T>
    friend class Ref;

    struct HandleEntry {
        Entity* entity;
        std::uint32_t generation;
    };

    static Entity* Lookup(Id id)
    {
        return id.generation != 0 && slots[id.slot].generation == id.generation ? slots[id.slot].entity : nullptr;
    }
    [[noreturn]] static void ThrowDead(Id id, const std::type_info& type);

    static inline HandleEntry* slots = nullptr;
    Id id;
};

// A handle to an object or component. It tests false once its target is destroyed, and throws when used then.
// Keep a Ref wherever a frame may pass: in fields, and across a routine's waits. A plain pointer is good for one frame.
template <class T>
class Ref final {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Entity*>(target)->id : Entity::Id{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : id(other.id)
    {}

    explicit operator bool() const { return Entity::Lookup(id) != nullptr; }
    // Null when empty or dead.
    T* Get() const { return static_cast<T*>(Entity::Lookup(id)); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        T* const target = Get();
        if (!target)
            Entity::ThrowDead(id, typeid(T));
        return target;
    }

    // Empty when the target is not a U.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(Get());
    }

    // Dead handles equal empty ones.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Target() == b.Target(); }

private:
    template <class U>
    friend class Ref;

    const Entity* Target() const { return Entity::Lookup(id); }

    Entity::Id id;
};
