/*
 * Shows the simulated store's pending question and sends the player's choice back. Ensure makes
 * the single dialog from its template, OnFrame follows Store::AwaitingAnswer, and the press
 * handlers each pass one answer to Store::Answer. The dialog keeps no copy of the question, so the
 * panel closes on the first frame that finds nothing awaited.
 */
#include "services/store/SimulatedStoreDialog.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Store.h"

REGISTER_COMPONENT(SimulatedStoreDialog);

namespace {

Ref<SimulatedStoreDialog> dialog;

} // namespace

void SimulatedStoreDialog::Describe(Fields<SimulatedStoreDialog>& f)
{
    f.Field("Panel", &SimulatedStoreDialog::Panel);
    f.Field("TextProduct", &SimulatedStoreDialog::TextProduct);
    f.Field("TextPrice", &SimulatedStoreDialog::TextPrice);
    f.Operation("OnPressBuy", &SimulatedStoreDialog::OnPressBuy);
    f.Operation("OnPressCancel", &SimulatedStoreDialog::OnPressCancel);
    f.Operation("OnPressFail", &SimulatedStoreDialog::OnPressFail);
}

void SimulatedStoreDialog::Ensure()
{
    // Without the template nothing is made, and the next call tries again.
    if (dialog || !Templates::Has("SimulatedStoreDialog"))
        return;
    if (const Ref<GameObject> made = Templates::Instantiate("SimulatedStoreDialog"))
        dialog = made->GetComponent<SimulatedStoreDialog>();
}

void SimulatedStoreDialog::OnFrame()
{
    const StoreProduct* asked = Store::AwaitingAnswer();
    // SetActive is called only when the visibility has to change, not on every frame.
    if (Panel && Panel->IsActiveSelf() != (asked != nullptr))
        Panel->SetActive(asked != nullptr);
    if (!asked)
        return;
    if (TextProduct)
        TextProduct->SetText(asked->id);
    if (TextPrice)
        TextPrice->SetText(asked->localizedPriceString);
}

void SimulatedStoreDialog::OnPressBuy()
{
    Store::Answer(Store::SimulatedAnswer::Buy);
}

void SimulatedStoreDialog::OnPressCancel()
{
    Store::Answer(Store::SimulatedAnswer::Cancel);
}

void SimulatedStoreDialog::OnPressFail()
{
    Store::Answer(Store::SimulatedAnswer::Fail);
}
