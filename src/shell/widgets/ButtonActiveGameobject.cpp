/*
 * Shows a button's state by switching two objects on and off. OnStart turns off the base button's
 * own transition, and DoStateTransition lets the base act first, then sets the objects.
 */
#include "shell/widgets/ButtonActiveGameobject.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ButtonActiveGameobject);

void ButtonActiveGameobject::Describe(Fields<ButtonActiveGameobject>& f)
{
    f.Base<Button>();
    f.Field("ObjNormalState", &ButtonActiveGameobject::ObjNormalState);
    f.Field("ObjDisabledState", &ButtonActiveGameobject::ObjDisabledState);
}

void ButtonActiveGameobject::OnStart()
{
    Button::OnStart();
    SetTransition(Transition::None);
}

void ButtonActiveGameobject::DoStateTransition(SelectionState next, bool instant)
{
    Button::DoStateTransition(next, instant);
    const auto show = [](const Ref<GameObject>& object, bool shown) {
        if (object)
            object->SetActive(shown);
    };
    // States other than these two leave both objects as they were. Either object may be left
    // unset.
    if (next == SelectionState::Normal) {
        show(ObjNormalState, true);
        show(ObjDisabledState, false);
    } else if (next == SelectionState::Disabled) {
        show(ObjNormalState, false);
        show(ObjDisabledState, true);
    }
}
