#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

class ToggleGroup;

// On or off; a click flips it. It fires only when its value changes, by a click or from code.
class Toggle : public Selectable {
public:
    static void Describe(Fields<Toggle>& f);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Ref<ToggleGroup> Group() const { return group; }
    void SetGroup(Ref<ToggleGroup> value);

    void OnPointerClick(const PointerEvent&) override;
    void OnCreate() override;

    Event<bool> onValueChanged;

private:
    void Set(bool value, bool notify);
    void Show(bool value);

    bool isOn = false;
    // Active while the toggle is on, and while it is off.
    Ref<GameObject> onMark;
    Ref<GameObject> offMark;
    Ref<ToggleGroup> group;
};
