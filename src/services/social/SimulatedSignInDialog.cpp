/*
 * Shows a panel while SignIn waits for the player's answer and passes the pressed button back to
 * it. The buttons don't hide the panel themselves: OnFrame compares it with SignIn's state and
 * hides it once the wait is over.
 */
#include "services/social/SimulatedSignInDialog.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "platform/SignIn.h"

REGISTER_COMPONENT(SimulatedSignInDialog);

namespace {

Ref<SimulatedSignInDialog> dialog;

} // namespace

void SimulatedSignInDialog::Describe(Fields<SimulatedSignInDialog>& f)
{
    f.Field("Panel", &SimulatedSignInDialog::Panel);
    f.Operation("OnPressSignIn", &SimulatedSignInDialog::OnPressSignIn);
    f.Operation("OnPressCancel", &SimulatedSignInDialog::OnPressCancel);
    f.Operation("OnPressFail", &SimulatedSignInDialog::OnPressFail);
}

void SimulatedSignInDialog::Ensure()
{
    // A living dialog is kept, so repeated calls make no second one. Without the template nothing
    // is made, and no panel appears.
    if (dialog || !Templates::Has("SimulatedSignInDialog"))
        return;
    if (const Ref<GameObject> made = Templates::Instantiate("SimulatedSignInDialog"))
        dialog = made->GetComponent<SimulatedSignInDialog>();
}

void SimulatedSignInDialog::OnFrame()
{
    const bool asked = SignIn::AwaitingAnswer();
    // SetActive is called only when the state changes, not on every frame.
    if (Panel && Panel->IsActiveSelf() != asked)
        Panel->SetActive(asked);
}

void SimulatedSignInDialog::OnPressSignIn()
{
    SignIn::Answer(SignIn::SimulatedAnswer::SignIn);
}

void SimulatedSignInDialog::OnPressCancel()
{
    SignIn::Answer(SignIn::SimulatedAnswer::Cancel);
}

void SimulatedSignInDialog::OnPressFail()
{
    SignIn::Answer(SignIn::SimulatedAnswer::Fail);
}
