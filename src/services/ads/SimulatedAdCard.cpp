/*
 * Shows and advances the simulated advertisement that the Ads service currently holds. The state
 * stays in Ads: each frame OnFrame copies it to the panel, the reward note and the text, and a
 * press on the close button only tells Ads to end the card.
 */
#include "services/ads/SimulatedAdCard.h"

#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Ads.h"
#include "shell/localization/LocalizingStringManager.h"

#include <cmath>

REGISTER_COMPONENT(SimulatedAdCard);

namespace {

Ref<SimulatedAdCard> card;

// Puts the number in place of the first "{0}", whose length is the 3 below: "{0} s" with 4 becomes
// "4 s". A text without the mark comes back unchanged.
std::string WithNumber(std::string text, int number)
{
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(number));
    return text;
}

} // namespace

void SimulatedAdCard::Describe(Fields<SimulatedAdCard>& f)
{
    f.Field("Panel", &SimulatedAdCard::Panel);
    f.Field("TextState", &SimulatedAdCard::TextState);
    f.Field("ObjRewardNote", &SimulatedAdCard::ObjRewardNote);
    f.Operation("OnPressClose", &SimulatedAdCard::OnPressClose);
}

// Cheap to call every frame, as the manager does while a card shows. If the template is missing,
// nothing is stored and the next call tries again.
void SimulatedAdCard::Ensure()
{
    if (card || !Templates::Has("SimulatedAdCard"))
        return;
    if (const Ref<GameObject> made = Templates::Instantiate("SimulatedAdCard"))
        card = made->GetComponent<SimulatedAdCard>();
}

void SimulatedAdCard::OnFrame()
{
    const Ads::Card* shown = Ads::Showing();
    if (Panel && Panel->IsActiveSelf() != (shown != nullptr))
        Panel->SetActive(shown != nullptr);
    if (!shown)
        return;
    // Unscaled time keeps the countdown running when the game's time is slowed or stopped.
    Ads::AdvanceCard(Time::UnscaledDelta());
    // Read again so that the values below are those after this frame's advance.
    shown = Ads::Showing();
    const bool rewarded = shown->kind == Ads::Kind::Rewarded;
    if (ObjRewardNote)
        ObjRewardNote->SetActive(rewarded);
    if (!TextState)
        return;
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    // Rounded up, so 2.3 seconds left reads 3 and the text does not reach 0 while time remains.
    const int left = static_cast<int>(std::ceil(Ads::kCardSeconds - shown->seconds));
    TextState->SetText(shown->watched ? words.GetLangValue("SIMULATED_AD_WATCHED")
                                      : WithNumber(words.GetLangValue("SIMULATED_AD_SECONDS_LEFT"), left));
}

void SimulatedAdCard::OnPressClose()
{
    Ads::CloseCard();
}
