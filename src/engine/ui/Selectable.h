#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasEffect.h"
#include "engine/ui/PointerHandler.h"

#include <optional>

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tint darkens a pressed widget and pales a disabled one. Sink also pushes it in.
enum class Transition { None, Tint, Sink };

constexpr std::string_view EnumNames(Transition)
{
    return "None Tint Sink";
}

// The base of widgets that can be pressed and disabled. A transition changes only how the widget is drawn, never its
// transform or colours, so it cannot fight a tween. A subclass that overrides a hook calls this class's too.
class Selectable : public Component, public PointerHandler, public CanvasEffect {
public:
    static void Describe(Fields<Selectable>& f);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Whether it takes input now, which the canvas groups above it may forbid.
    bool IsInteractable() const;
    void SetTransition(Transition value);
    SelectionState State() const { return state; }
    void RefreshState();

    bool Handles(Gesture gesture) const override { return gesture == Gesture::Press || gesture == Gesture::Hover; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    virtual void OnDeselect() { RefreshState(); }

    void Apply(CanvasPen& pen) const override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Called on every change of state, and with `instant` when the widget is enabled.
    virtual void DoStateTransition(SelectionState next, bool instant);

    Transition transition = Transition::Sink;

private:
    SelectionState WantedState() const;
    float PressDepth() const;

    bool interactable = true;
    // Shown by the object's image while disabled, in place of the paling.
    Sprite disabledSprite;
    SelectionState state = SelectionState::Normal;
    bool held = false;
    bool hovered = false;
    std::optional<double> releasedAt;
};
