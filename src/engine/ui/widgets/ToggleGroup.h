#pragma once

#include "engine/scene/GameObject.h"

class Toggle;

// Keeps at most one of its toggles on. Unless it allows switching off, one goes off only when another goes on.
class ToggleGroup final : public Component {
public:
    static void Describe(Fields<ToggleGroup>& f);

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }
    // The one that is on, if any.
    Ref<Toggle> ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> members;
};
