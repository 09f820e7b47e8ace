/*
 * Pushes a change of the interactable flag to the widgets below, which alpha and raycast blocking
 * do not need.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Selectable.h"

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields<CanvasGroup>& f)
{
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::SetInteractable(bool value)
{
    // Stored first, so that widgets refresh against the new value.
    interactable = value;
    for (const Ref<Selectable>& widget : GetComponentsInChildren<Selectable>())
        if (widget)
            widget->RefreshState();
}
