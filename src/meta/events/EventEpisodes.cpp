// The event episodes of the lobby's room: their numbering, the count-down while one is playing and its end when its
// time is up.

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/events/Countdown.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/season/PopupEventEpisodeInfo.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"

#include <algorithm>

namespace KXBuildUp {

namespace {

// A day in seconds; the enter button shows the time left only below this.
constexpr double kSecondsPerDay = 24 * 60 * 60;

// Acts only on a real difference, so repeated calls do not switch an object that is already in the
// wanted state; a null object is skipped.
void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object && object->IsActiveSelf() != shown)
        object->SetActive(shown);
}

} // namespace

int BuildUpManager::GetEventEpisodeCount()
{
    return static_cast<int>(std::ranges::count_if(ServerDataTable::Instance()->m_dicTableEpisode,
                                                  [](const auto& row) { return IsEventEpisode(row.first); }));
}

// Runs each frame. The slider comes before the timer because the timer may find the event expired
// and hide the slider.
void BuildUpManager::OnFrame()
{
    const bool sliderShown = SliderEventEpisodeRemainTime && SliderEventEpisodeRemainTime->GetObject().IsActiveSelf();
    if (!PlayerDataManager::Instance()->IsPlayingEventEpisode) {
        // Finished: the room stays, with its way back to the story, but there is no time left to show.
        if (sliderShown)
            SliderEventEpisodeRemainTime->GetObject().SetActive(false);
        return;
    }
    // The share follows each build without the build itself having to report it.
    if (sliderShown)
        UpdateEventEpisodeSlider();
    UpdateEventEpisodeTimer();
}

// Refreshes both texts first and then checks for expiry, so the last text written is the one for
// zero seconds.
void BuildUpManager::UpdateEventEpisodeTimer()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const int left = SecondsLeft(player.CurrentEventEpisodeEndDateTime);
    const std::string remain = Utils::ConvertToTimeFormatString2(left);
    if (TextEventEpisodeRemainTime)
        TextEventEpisodeRemainTime->SetText(remain);
    // At 86399 seconds the button shows the time itself; from 86400 up it shows the fixed
    // localized label.
    if (TextEnterButtonEventEpisodeRemainTime)
        TextEnterButtonEventEpisodeRemainTime->SetText(
            left < kSecondsPerDay ? remain
                                  : LocalizingStringManager::Instance()->GetLangValue("EVENT_EPISODE_BUTTON_1"));

    if (!player.IsExpiredEventEpisode())
        return;
    // Ends the event in the player's data before the buttons are hidden and the player is told.
    player.EndEventEpisode(false);
    SetShown(ButtonEnterEventEpisode, false);
    SetShown(ButtonExitEventEpisode, false);
    if (SliderEventEpisodeRemainTime)
        SetShown(Ref<GameObject>{SliderEventEpisodeRemainTime->GetObject()}, false);
    // The notice and the way back matter only to a player standing in the event's room; in another
    // room hiding the buttons is enough.
    if (EpisodeNo != player.CurrentEventEpisodeNo)
        return;
    auto* const popup =
        PopupManager::Instance()->Create<PopupEventEpisodeInfo>(PopupType::PopupEventEpisodeInfoExpired, false);
    const Ref<BuildUpManager> self{this};
    const auto back = [self] {
        if (self)
            self->OnEventExpireEventEpisode();
    };
    // Without a popup no button press will come, so the return to the story starts at once.
    if (!popup) {
        back();
        return;
    }
    popup->SetCloseEvent(back);
    popup->SetOKEvent(back);
    popup->Open(player.CurrentEventEpisodeNo);
}

// The share of objects with a nonzero saved variant: 3 built out of 12 gives 0.25. A room without
// data is left out, as it would divide by zero.
void BuildUpManager::UpdateEventEpisodeSlider()
{
    if (!SliderEventEpisodeRemainTime || !episodePrefab || episodePrefab->GetDataCount() == 0)
        return;
    const auto built = std::ranges::count_if(dicUserEpisodeData, [](const auto& entry) { return entry.second != 0; });
    SliderEventEpisodeRemainTime->SetValueWithoutNotify(static_cast<float>(built) /
                                                        static_cast<float>(episodePrefab->GetDataCount()));
}

// Makes the story's episode the one being played in every scene, but reloads the room only outside
// the game scene.
void BuildUpManager::OnEventExpireEventEpisode()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.PlayingEpisodeNo = player.CurrentEpisodeNo;
    if (AppEventSeams::Instance().currentSceneType() != SceneType::Game)
        StartRoutine(ReloadEpisodeBundle(player.PlayingEpisodeNo));
}

} // namespace KXBuildUp
