/*
 * Decides from the clock which seasonal event is running and serves its names, scenes, sprite,
 * remaining time and coin allowance. The running type is worked out on first use and then kept in
 * currentSeasonEvent until RefreshCurrentSeasonEventType is called again. Most getters look the
 * type up in one table and fall back to an ordinary value when no event runs. The coin allowance
 * is separate: it lives in the obscured preferences and does not depend on the event.
 */
#include "meta/SeasonEventData.h"

#include "engine/core/Clock.h"
#include "meta/events/Countdown.h"
#include "platform/Preferences.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kCoinAllowanceKey = "GetNumberOfSeasonEventCoinUserCanGet";

void Fill(std::string& text, std::string_view placeholder, std::string_view value)
{
    // The search resumes after the inserted value, so a value that contains its own placeholder
    // cannot loop forever.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

DateTime PeriodStart(const SeasonEventInfoData& info, int year)
{
    return {year, info.startMonth, info.startDay};
}

DateTime PeriodEnd(const SeasonEventInfoData& info, int year)
{
    // The last day belongs to the event, so the end is the start of the next day and is compared
    // with <. An end of 1 November gives 2 November.
    return DateTime{year, info.endMonth, info.endDay}.AddDays(1);
}

std::string Localized(std::string_view key)
{
    return LocalizingStringManager::Instance()->GetLangValue(key);
}

} // namespace

// Start and end are both placed in the same year, so a period has to lie within one calendar year.
// A new entry also needs its own test in RefreshCurrentSeasonEventType, which asks only about the
// types it names.
const std::map<SeasonEventType, SeasonEventInfoData> SeasonEventData::dicSeasonEventInfoData{
    {SeasonEventType::Halloween,
     {10, 19, 11, 1, "SEASONAL_EVENT_HALLOWEEN_NAME", "SEASONAL_EVENT_HALLOWEEN_SYMBOL", "TitleHalloween",
      "MainChar_1_Halloween", "MainChar_2_Halloween"}},
};

void SeasonEventData::RefreshCurrentSeasonEventType()
{
    currentSeasonEvent = SeasonEventType::None;
    if (IsSeasonEvent(Clock::Now(), SeasonEventType::Halloween))
        currentSeasonEvent = SeasonEventType::Halloween;
}

SeasonEventType SeasonEventData::CurrentSeasonEvent()
{
    // NotChecked means the clock has not been asked yet. None is a real answer and is kept, so an
    // event that begins during a session shows up only after a refresh.
    if (currentSeasonEvent == SeasonEventType::NotChecked)
        RefreshCurrentSeasonEventType();
    return currentSeasonEvent;
}

bool SeasonEventData::IsSeasonEvent(DateTime date, SeasonEventType type)
{
    const auto found = dicSeasonEventInfoData.find(type);
    if (found == dicSeasonEventInfoData.end())
        return false;
    return date >= PeriodStart(found->second, date.Year()) && date < PeriodEnd(found->second, date.Year());
}

DateTime SeasonEventData::GetPeriodStartDateTime(SeasonEventType type)
{
    const auto found = dicSeasonEventInfoData.find(type);
    // For a type without an entry the present moment stands in; for the end date, GetRemainTime
    // then has practically no time left to show.
    return found == dicSeasonEventInfoData.end() ? Clock::Now() : PeriodStart(found->second, Clock::Now().Year());
}

DateTime SeasonEventData::GetPeriodEndDateTime(SeasonEventType type)
{
    const auto found = dicSeasonEventInfoData.find(type);
    return found == dicSeasonEventInfoData.end() ? Clock::Now() : PeriodEnd(found->second, Clock::Now().Year());
}

std::string SeasonEventData::GetRemainTime()
{
    return Utils::ConvertToTimeFormatString2(SecondsLeft(GetPeriodEndDateTime(CurrentSeasonEvent())));
}

// Null when no event runs. Otherwise it points into the constant table, so callers may hold it but
// must not free it.
const SeasonEventInfoData* SeasonEventData::RunningInfo()
{
    const auto found = dicSeasonEventInfoData.find(CurrentSeasonEvent());
    return found == dicSeasonEventInfoData.end() ? nullptr : &found->second;
}

std::string SeasonEventData::GetSeasonEventName()
{
    const SeasonEventInfoData* const info = RunningInfo();
    return info ? Localized(info->eventNameLocalizingKey) : std::string{};
}

std::string SeasonEventData::GetSeasonEventSymbolName()
{
    const SeasonEventInfoData* const info = RunningInfo();
    return info ? Localized(info->symbolNameLocalizingKey) : std::string{};
}

std::string SeasonEventData::GetSeasonEventTitleSceneName()
{
    const SeasonEventInfoData* const info = RunningInfo();
    return info ? info->titleSceneName : std::string{"Title"};
}

std::string SeasonEventData::GetSpawnedMainCharName(int charNo)
{
    if (const SeasonEventInfoData* const info = RunningInfo())
        return charNo == 1 ? info->charName1 : info->charName2;
    // Any number other than 1 gives the second character, with or without an event.
    return charNo == 1 ? "MainChar_1" : "MainChar_2";
}

Sprite SeasonEventData::GetSeasonEventCoinSprite()
{
    const UIManager* const ui = UIManager::Instance();
    if (CurrentSeasonEvent() == SeasonEventType::Halloween && ui)
        return ui->SpriteSeasonEventCoinHalloween;
    return {};
}

int SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet()
{
    // A missing entry reads as the full allowance, and a stored value outside 1 to
    // kMaxCoinAllowance is pulled back into that range.
    return std::clamp(Preferences::Obscured().GetInt(kCoinAllowanceKey, kMaxCoinAllowance), 1, kMaxCoinAllowance);
}

void SeasonEventData::DecreaseSeasonEventCoin()
{
    // Stops at 1: an allowance of 3 becomes 2, but 1 stays 1. Only ResetSeasonEventCoin raises it
    // again.
    Preferences::Obscured().SetInt(kCoinAllowanceKey, std::max(1, GetNumberOfSeasonEventCoinUserCanGet() - 1));
}

void SeasonEventData::ResetSeasonEventCoin()
{
    Preferences::Obscured().SetInt(kCoinAllowanceKey, kMaxCoinAllowance);
}

std::string SeasonEventData::GetConvertedLocalizingString(std::string_view key)
{
    std::string text = Localized(key);
    // The closing brace keeps {EVENTCOIN} from matching inside {EVENTCOINCOUNT}. Each fill scans
    // the whole text, including values put in by earlier ones. With no event running, the symbol
    // and name placeholders are simply removed.
    Fill(text, "{EVENTCOINCOUNT}", std::to_string(GetNumberOfSeasonEventCoinUserCanGet()));
    Fill(text, "{EVENTCOIN}", GetSeasonEventSymbolName());
    Fill(text, "{EVENTNAME}", GetSeasonEventName());
    return text;
}
