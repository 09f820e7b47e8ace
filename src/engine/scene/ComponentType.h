#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

#include <memory>

// What the engine knows of one component class: how to make one, which repeated hooks it overrides, and, once it is
// registered, its name and field list. There is one for each class, and it never dies.
class ComponentType final {
public:
    template <class T>
    static ComponentType& Of()
    {
        static ComponentType* const type = new ComponentType{static_cast<T*>(nullptr)};
        return *type;
    }

    // Null for a name that no class has registered.
    static const ComponentType* Named(std::string_view name);
    bool Register(std::string_view className, const FieldList& (*describe)());

    const FieldList& GetFields() const;

    std::string_view name = "an unregistered component";
    std::unique_ptr<Component> (*make)();
    int priority;
    bool hasFixedStep;
    bool hasFrame;
    bool hasAnimate;
    bool hasAfterFrame;

private:
    using InheritedHook = void (Component::*)();

    // An override changes the class in the member pointer's type, or cannot be named here at all when it is private.
    template <class T>
    explicit ComponentType(T*)
        : make([]() -> std::unique_ptr<Component> { return std::make_unique<T>(); }),
          priority(T::kPriority),
          hasFixedStep(!requires { InheritedHook{&T::OnFixedStep}; }),
          hasFrame(!requires { InheritedHook{&T::OnFrame}; }),
          hasAnimate(!requires { InheritedHook{&T::OnAnimate}; }),
          hasAfterFrame(!requires { InheritedHook{&T::OnAfterFrame}; })
    {}

    const FieldList& (*fields)() = nullptr;
};
