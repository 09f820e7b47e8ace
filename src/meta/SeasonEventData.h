#pragma once

#include "engine/core/DateTime.h"
#include "engine/render/Sprite.h"

#include <map>
#include <string>
#include <string_view>

enum class SeasonEventType { NotChecked = -1, None = 0, Halloween = 1 };

// One season event: the days of the year it runs (both inclusive, within one year), the keys of its name and of its
// coin's name, the title scene it shows and the objects that dress the couple.
struct SeasonEventInfoData {
    SeasonEventInfoData(int startMonth, int startDay, int endMonth, int endDay, std::string eventNameLocalizingKey,
                        std::string symbolNameLocalizingKey, std::string titleSceneName, std::string charName1,
                        std::string charName2)
        : startMonth(startMonth),
          startDay(startDay),
          endMonth(endMonth),
          endDay(endDay),
          eventNameLocalizingKey(std::move(eventNameLocalizingKey)),
          symbolNameLocalizingKey(std::move(symbolNameLocalizingKey)),
          titleSceneName(std::move(titleSceneName)),
          charName1(std::move(charName1)),
          charName2(std::move(charName2))
    {}

    int startMonth;
    int startDay;
    int endMonth;
    int endDay;
    std::string eventNameLocalizingKey;
    std::string symbolNameLocalizingKey;
    std::string titleSceneName;
    std::string charName1;
    std::string charName2;
};

// Which season event runs today, and what the rest of the game asks of it: names, the coin's picture, the title scene,
// the couple's costumes and the season coins that one level may still pay.
class SeasonEventData final {
public:
    static constexpr int kMaxCoinAllowance = 3;

    static const std::map<SeasonEventType, SeasonEventInfoData> dicSeasonEventInfoData;
    static inline SeasonEventType currentSeasonEvent = SeasonEventType::NotChecked;

    static void RefreshCurrentSeasonEventType();
    // Computed on first use, then kept until the next refresh.
    static SeasonEventType CurrentSeasonEvent();
    static bool IsPlayingSeasonEvent() { return CurrentSeasonEvent() != SeasonEventType::None; }
    // From the first day at 00:00 up to, not including, the day after the last one, in `date`'s year.
    static bool IsSeasonEvent(DateTime date, SeasonEventType type);
    // In the current year; now for None.
    static DateTime GetPeriodStartDateTime(SeasonEventType type);
    static DateTime GetPeriodEndDateTime(SeasonEventType type);
    // The time left in the running season, as "23:59:59" or "1D 00H".
    static std::string GetRemainTime();

    static std::string GetSeasonEventName();
    static std::string GetSeasonEventSymbolName();
    static std::string GetSeasonEventTitleSceneName();
    // "MainChar_1" and "MainChar_2" outside a season.
    static std::string GetSpawnedMainCharName(int charNo);
    static Sprite GetSeasonEventCoinSprite();

    // The season coins that the next level may pay, 1 to 3 whatever is stored.
    static int GetNumberOfSeasonEventCoinUserCanGet();
    // After a lost or abandoned level; never below 1.
    static void DecreaseSeasonEventCoin();
    // After a cleared level.
    static void ResetSeasonEventCoin();
    static bool NeedToResetSeasonEventCoin() { return !IsPlayingSeasonEvent(); }

    // The key's text with {EVENTCOINCOUNT}, {EVENTCOIN} and {EVENTNAME} filled in.
    static std::string GetConvertedLocalizingString(std::string_view key);

private:
    static const SeasonEventInfoData* RunningInfo();
};
