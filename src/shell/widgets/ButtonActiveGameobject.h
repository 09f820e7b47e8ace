#pragma once

#include "engine/ui/Button.h"

// A button that shows one object while it can be pressed and another while it is disabled, in place of tinting.
class ButtonActiveGameobject final : public Button {
public:
    static void Describe(Fields<ButtonActiveGameobject>& f);

    void OnStart() override;

    Ref<GameObject> ObjNormalState;
    Ref<GameObject> ObjDisabledState;

protected:
    void DoStateTransition(SelectionState next, bool instant) override;
};
