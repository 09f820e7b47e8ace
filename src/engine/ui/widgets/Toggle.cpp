/*
 * Holds an on/off state and keeps it exclusive within an optional group. Set applies the group's
 * rules and fires events, while Show changes the state and the marks with no checks.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/ui/widgets/ToggleGroup.h"

REGISTER_COMPONENT(Toggle);

void Toggle::Describe(Fields<Toggle>& f)
{
    f.Base<Selectable>();
    f.Field("isOn", &Toggle::isOn);
    f.Field("onMark", &Toggle::onMark);
    f.Field("offMark", &Toggle::offMark);
    f.Field("group", &Toggle::group);
    f.Field("onValueChanged", &Toggle::onValueChanged);
    f.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetGroup(Ref<ToggleGroup> value)
{
    // Leaving first also matters when the group stays the same, as in OnCreate: it prevents a
    // second entry, and stops the toggle from finding itself as the active one below.
    if (group)
        std::erase(group->members, Ref<Toggle>{this});
    group = value;
    if (!group)
        return;
    // A toggle that joins while another is on gives way silently.
    if (isOn && group->ActiveToggle())
        Show(false);
    std::erase(group->members, Ref<Toggle>{});
    group->members.emplace_back(this);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::OnCreate()
{
    SetGroup(group);
    Show(isOn);
}

void Toggle::Set(bool value, bool notify)
{
    if (value == isOn || (!value && group && !group->AllowSwitchOff()))
        return;
    // Looked up before Show, after which the group could return this toggle instead.
    const Ref<Toggle> replaced = value && group ? group->ActiveToggle() : nullptr;
    Show(value);
    if (replaced) {
        // Show bypasses the rule in Set that would refuse to switch this one off.
        replaced->Show(false);
        if (notify)
            replaced->onValueChanged.Invoke(false);
    }
    // The other toggle's listeners may have changed this one again.
    if (notify && isOn == value)
        onValueChanged.Invoke(value);
}

void Toggle::Show(bool value)
{
    isOn = value;
    if (onMark)
        onMark->SetActive(value);
    if (offMark)
        offMark->SetActive(!value);
}
