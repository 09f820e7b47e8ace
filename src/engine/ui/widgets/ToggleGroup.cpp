/*
 * Finds the member that is on by searching the list that Toggle::SetGroup maintains, and can
 * switch it off.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include "engine/ui/widgets/Toggle.h"

#include <utility>

REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(Fields<ToggleGroup>& f)
{
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const
{
    for (const Ref<Toggle>& member : members)
        if (member && member->IsOn())
            return member;
    return {};
}

void ToggleGroup::SetAllTogglesOff()
{
    // Toggle::Set refuses to switch off unless this is true, so the rule is lifted for the call
    // and then restored.
    const bool allowed = std::exchange(allowSwitchOff, true);
    if (const Ref<Toggle> active = ActiveToggle())
        active->SetIsOn(false);
    allowSwitchOff = allowed;
}
