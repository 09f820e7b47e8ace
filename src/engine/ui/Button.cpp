/*
 * Passes a click on to onClick, unless the widget is not interactable at that moment.
 */
#include "engine/ui/Button.h"

REGISTER_COMPONENT(Button);

void Button::Describe(Fields<Button>& f)
{
    f.Base<Selectable>();
    f.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        onClick.Invoke();
}
