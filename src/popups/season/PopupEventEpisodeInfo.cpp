/*
 * Drives the notices about an event episode. Open stores the episode number, and OnStart later
 * uses it to have the lobby's manager load two pictures. The derived popup adds a countdown to the
 * end date held in the player data, written once at the start and again on each frame. An episode
 * number of 0 or less leaves the template's pictures in place.
 */
#include "popups/season/PopupEventEpisodeInfo.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "meta/events/Countdown.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"

#include <algorithm>

REGISTER_COMPONENT(PopupEventEpisodeInfo);
REGISTER_COMPONENT(PopupEventEpisodeInfoEnter);

using KXBuildUp::BuildUpManager;
using KXBuildUp::DownloadEpisodeImageType;

void PopupEventEpisodeInfo::Describe(Fields<PopupEventEpisodeInfo>& f)
{
    f.Base<Popup>();
    f.Field("ImageEpisodeBG", &PopupEventEpisodeInfo::ImageEpisodeBG);
    f.Field("ImageEpisodeChar", &PopupEventEpisodeInfo::ImageEpisodeChar);
    f.Field("episodeNo", &PopupEventEpisodeInfo::episodeNo);
}

void PopupEventEpisodeInfo::Open(int episode)
{
    BaseOpen();
    // Stored after BaseOpen, so OnStart has to run later than this call; if it ran inside BaseOpen
    // it would still read the old number, 0 for a new popup, and load no pictures.
    episodeNo = episode;
}

void PopupEventEpisodeInfo::OnStart()
{
    // Outside the lobby there is no room to ask, and the template's pictures stay.
    BuildUpManager* const buildUp = BuildUpManager::Existing();
    if (!buildUp || episodeNo <= 0)
        return;
    buildUp->StartRoutine(buildUp->LoadEpisodeImage(ImageEpisodeBG, episodeNo, DownloadEpisodeImageType::TitleImage));
    buildUp->StartRoutine(buildUp->LoadEpisodeImage(ImageEpisodeChar, episodeNo, DownloadEpisodeImageType::CharImage));
}

void PopupEventEpisodeInfoEnter::Describe(Fields<PopupEventEpisodeInfoEnter>& f)
{
    f.Base<PopupEventEpisodeInfo>();
    f.Field("TextRemainTime", &PopupEventEpisodeInfoEnter::TextRemainTime);
}

void PopupEventEpisodeInfoEnter::OnStart()
{
    // The override replaces the base version, so without this call the countdown would show but
    // the pictures would not load.
    PopupEventEpisodeInfo::OnStart();
    // Fills the text at once, so the template's text does not wait for the first OnFrame.
    ShowRemainTime();
}

void PopupEventEpisodeInfoEnter::OnFrame()
{
    ShowRemainTime();
}

void PopupEventEpisodeInfoEnter::ShowRemainTime()
{
    if (!TextRemainTime)
        return;
    TextRemainTime->SetText(
        Utils::ConvertToTimeFormatString2(SecondsLeft(PlayerDataManager::Instance()->CurrentEventEpisodeEndDateTime)));
}
