/*
 * Exercises the table holder: option rows parsed into fields and settings, episode rows merged
 * into one map, localized texts, booster items and the gates that enable blocks, chips and collect
 * targets. Most tests build rows with Options or Episode, hand them to a load method and read the
 * fields it sets. A load also writes static limits and in-game settings, which outlive the table
 * object, so a test must itself reset what the fixture does not restore.
 */
#include "playerdata/tables/ServerDataTable.h"

#include "leveldata/IngameSettings.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "playerdata/tables/EnableEpisode.h"
#include "playerdata/tables/LocalDataManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class ServerTables : public EngineTest {
protected:
    ServerTables() { std::filesystem::remove_all(LocalDataManager::TableFolder()); }
    ~ServerTables() override
    {
        // These limits are static, so a value such as MAX_LEVEL 60 from an option case would
        // otherwise carry over into later tests.
        ServerDataTable::MAX_LEVEL = 40;
        ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
        Settings::Current() = {};
        std::filesystem::remove_all(LocalDataManager::TableFolder());
    }

    static std::vector<PacketDataOption> Options(const Rows& rows)
    {
        std::vector<PacketDataOption> options;
        for (const auto& [id, value] : rows) {
            PacketDataOption& option = options.emplace_back();
            option.option_id = id;
            option.option_value = value;
        }
        return options;
    }

    static PacketDataSpecEpisode Episode(int number, std::string title)
    {
        PacketDataSpecEpisode episode;
        episode.episode = number;
        episode.title = std::move(title);
        return episode;
    }

    ServerDataTable& table = *Make<ServerDataTable>();
};

struct OptionCase {
    const char* name;
    Rows options;
    int ServerDataTable::* field;
    int expected;
};

class OptionTable : public ServerTables, public testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTable, SetsItsField)
{
    // The starting values tell a reset from no change: a clear count that falls from 5 to 0 was
    // reset by the load, while an alarm version still at 77 was left alone.
    table.StoreUpdateAlarmVersion = 77;
    table.InterstitalAdGameClearCount = 5;
    table.LoadTableSpecOption(Options(GetParam().options), false);
    EXPECT_EQ(table.*GetParam().field, GetParam().expected);
}

// Version 1.2.3 becomes 100000 + 200 + 3 = 100203. A version without three parts, such as 1.2 or
// 0, keeps the earlier 77, whereas a missing clear count or unreadable minutes become 0. When an
// id repeats, its first row counts, so 3 wins over 4.
INSTANTIATE_TEST_SUITE_P(
    ServerTables, OptionTable,
    testing::Values(
        OptionCase{"MissingClearCountIsZero", {{"MAX_LEVEL", "60"}}, &ServerDataTable::InterstitalAdGameClearCount, 0},
        OptionCase{"ClearCount", {{"AD_INT_COUNT_ANDROID", "4"}}, &ServerDataTable::InterstitalAdGameClearCount, 4},
        OptionCase{"NotANumberIsZero", {{"SESSION_TIME_MINUTE", "ten"}}, &ServerDataTable::SessionTimeMinute, 0},
        OptionCase{
            "AlarmVersion", {{"UPDATE_ALARM_MIN_VERSION", "1.2.3"}}, &ServerDataTable::StoreUpdateAlarmVersion, 100203},
        OptionCase{"AlarmVersionOfTwoParts",
                   {{"UPDATE_ALARM_MIN_VERSION", "1.2"}},
                   &ServerDataTable::StoreUpdateAlarmVersion,
                   77},
        OptionCase{
            "AlarmVersionZero", {{"UPDATE_ALARM_MIN_VERSION", "0"}}, &ServerDataTable::StoreUpdateAlarmVersion, 77},
        OptionCase{"FirstOfARepeatedId",
                   {{"SESSION_TIME_MINUTE", "3"}, {"SESSION_TIME_MINUTE", "4"}},
                   &ServerDataTable::SessionTimeMinute,
                   3}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST_F(ServerTables, EpisodeCountSwitchesAndStreak)
{
    // The Android value overrides the general one unless it is 0: 12 beats 10, but 0 leaves 10.
    for (const auto& [android, expected] : {std::pair{"12", 12}, {"0", 10}}) {
        table.LoadTableSpecOption(Options({{"MAX_EPISODE", "10"}, {"MAX_EPISODE_ANDROID", android}}), false);
        EXPECT_EQ(ServerDataTable::MAX_EPISODE, expected) << android;
    }

    table.LoadTableSpecOption(Options({{"WINNING_STREAK_EVENT_ON_OFF", "true"}, {"DYNAMIC_BALANCING_ON_OFF", "1"}}),
                              false);
    EXPECT_FALSE(table.WinningStreakEventEnabled) << "only \"1\" is on";
    EXPECT_TRUE(table.DynamicBalancingOnOff);

    table.IsSpecialIlexColorAbled = true;
    table.LoadTableSpecOption(Options({{"WINNING_STREAK_EVENT_ON_OFF", "1"}}), false);
    EXPECT_FALSE(table.WinningStreakEventEnabled) << "the one-colour mode has no streak";
}

TEST_F(ServerTables, TutorialsPushesAndCrossPromotion)
{
    // The number in the id, less one, is the index: TUTORIAL_LV_2 at level 5 gives 1, and
    // TUTORIAL_LV_B_10 at level 8 gives 9. The B row applies only while IsSpecialIlexColorAbled is
    // set, hence -1 for level 8 before that.
    table.LoadTableSpecOption(Options({{"TUTORIAL_LV_2", "5"},
                                       {"TUTORIAL_LV_B_10", "8"},
                                       {"LOCAL_PUSH_ENABLE_INDEX", "101,x,103"},
                                       {"CROSS_PROMOTION_START_EPISODE", "2"},
                                       {"CROSS_PROMOTION_END_EPISODE", "3"}}),
                              false);
    EXPECT_EQ(table.GetTutorialIndex(5), 1);
    EXPECT_EQ(table.GetTutorialIndex(8), -1);
    table.IsSpecialIlexColorAbled = true;
    EXPECT_EQ(table.GetTutorialIndex(8), 9);
    EXPECT_TRUE(table.IsEnableLocalPush(103));
    EXPECT_TRUE(table.IsEnableLocalPush(0)) << "an unreadable item counts as 0";
    EXPECT_FALSE(table.IsEnableLocalPush(102));
    EXPECT_FALSE(table.IsEnableKXCrossPromotion()) << "the player is in episode 1";

    // This load carries no push list, so 103 is no longer enabled. The highest level itself stays
    // open: with 41, level 42 is the first locked one.
    table.LoadTableSpecOption(Options({{"MAX_LEVEL", "41"}}), false);
    EXPECT_FALSE(table.IsEnableLocalPush(103)) << "the list follows the new table";
    EXPECT_TRUE(ServerDataTable::IsLockedLevel(42));
    EXPECT_FALSE(ServerDataTable::IsLockedLevel(41));
}

TEST_F(ServerTables, ColourTuningIsPushedOnlyWithTheFourColourWeights)
{
    // A limit of 9 arrives without MostBlockProbability_4Color, so the load must leave the 3 set
    // here.
    IngameSettings::SetSpecialBlock_LimitCount(3);
    table.LoadTableSpecOption(Options({{"AutoRelevance_SpecialBlock_LimitCount", "9"}}), false);
    EXPECT_EQ(IngameSettings::SpecialBlock_LimitCount(), 3);

    table.LoadTableSpecOption(Options({{"IsAutoRelevance", "1"},
                                       {"MostBlockProbability_4Color", "20_50_80_100"},
                                       {"MostBlockProbability_5Color", "30_30_20_15_5"},
                                       {"AutoRelevance_Max_MoverPer", "0.8"},
                                       {"AutoRelevance_Min_MoverPer", "0.25"},
                                       {"AutoRelevance_SpecialBlock_LimitCount", "2"}}),
                              false);
    EXPECT_TRUE(IngameSettings::IsAutoRelevance());
    EXPECT_THAT(IngameSettings::RandomColorInc(), testing::ElementsAre(20, 50, 80, 100));
    EXPECT_THAT(IngameSettings::Random5ColorInc(), testing::ElementsAre(30, 30, 20, 15, 5));
    EXPECT_THAT(IngameSettings::Relevance_MovePer(), testing::ElementsAre(0.8f, 0.25f));
    EXPECT_EQ(IngameSettings::Relevance_MissionPer(), 0.25f);
    EXPECT_EQ(IngameSettings::SpecialBlock_LimitCount(), 2);
    // The settings are shared and the fixture does not reset them, so the pushed values are
    // cleared here.
    IngameSettings::Instance() = {};
}

TEST_F(ServerTables, EventEpisodesShareTheMapAndOutliveALoadOfEpisodesAlone)
{
    // Number 2 comes three times, twice as a normal episode and once as an event, and the event's
    // Fair is what remains. The map therefore ends with the keys 1, 2 and 10001.
    table.LoadTableSpecEpisodeData({Episode(1, "Cottage"), Episode(2, "Bakery"), Episode(2, "Second bakery")},
                                   {Episode(2, "Fair"), Episode(10001, "Harvest")}, true);
    EXPECT_EQ(table.m_dicTableEpisode.at(1).title, "Cottage");
    EXPECT_EQ(table.m_dicTableEpisode.at(2).title, "Fair") << "an event episode replaces the normal one";

    // An empty event list must not drop events: 1 is replaced while 10001 stays, both here and in
    // the caches the restarted table reads.
    table.LoadTableSpecEpisodeData({Episode(1, "New cottage")}, {}, true);
    EXPECT_EQ(table.m_dicTableEpisode.at(1).title, "New cottage");
    EXPECT_EQ(table.m_dicTableEpisode.at(10001).title, "Harvest");
    EXPECT_EQ(table.m_dicTableEpisode.size(), 3U);

    ServerDataTable& restarted = *Make<ServerDataTable>();
    restarted.LoadTableFromLocalFile();
    EXPECT_EQ(restarted.m_dicTableEpisode.at(10001).title, "Harvest");
    EXPECT_EQ(restarted.m_dicTableEpisode.at(1).title, "New cottage");
}

TEST_F(ServerTables, TextsComeInTheDeviceLanguageWithTheEpisodeFilledIn)
{
    PacketDataSpecEpisode episode = Episode(2, "Bakery");
    episode.title_fr = "Boulangerie";
    episode.city = "Honey Hill";
    episode.city_fr = "Colline";
    episode.client_1 = "Olive";
    episode.description = "{CLIENT_1} of {CITY}";
    // A dialog line gets only an episode number, so the episode must be in the table for its names
    // to fill the placeholders; 9 is not there, so its text keeps them as written.
    table.LoadTableSpecEpisodeData({episode}, {}, false);
    PacketDataSpecDialog line;
    line.en = "Hello {CLIENT_1}!";
    line.fr = "Salut {CLIENT_1} de {CITY} !";

    EXPECT_EQ(episode.GetLocalizedDesc(), "Olive of Honey Hill");
    // fr_FR selects the fr fields. Each name falls back by itself: city_fr gives Colline, while
    // client_1 has no French form and stays Olive.
    Settings::Current().language = "fr_FR";
    EXPECT_EQ(episode.GetLocalizedTitle(), "Boulangerie");
    EXPECT_EQ(episode.GetLocalizedDesc(), "Olive of Colline") << "an untranslated text shows the default one";
    EXPECT_EQ(line.GetLocalizedText(2), "Salut Olive de Colline !");
    EXPECT_EQ(line.GetLocalizedText(9), "Salut {CLIENT_1} de {CITY} !");
    Settings::Current().language = "ru";
    EXPECT_EQ(line.GetLocalizedText(2), "Hello Olive!");
}

TEST_F(ServerTables, BoostersAndTheirRewardItems)
{
    // Values from Max upwards have no item, and neither has Shuffle; the others must map to an
    // item and back to the same type.
    for (int value = 0; value <= static_cast<int>(Booster::BoosterType::NONE); ++value) {
        const auto type = static_cast<Booster::BoosterType>(value);
        const ServerItemIndex item = ServerDataTable::GetBoosterItemIndex(type);
        const bool owned = value < static_cast<int>(Booster::BoosterType::Max) && type != Booster::BoosterType::Shuffle;
        EXPECT_EQ(item != ServerItemIndex::None, owned) << value;
        if (owned)
            EXPECT_EQ(ServerDataTable::GetBoosterTypeFromServerItemIndex(item), type) << value;
    }
    EXPECT_EQ(ServerDataTable::GetBoosterTypeFromServerItemIndex(ServerItemIndex::BoosterShuffle),
              Booster::BoosterType::NONE);
}

TEST_F(ServerTables, EpisodeGates)
{
    // The gates are separate tables: CombChip is open at 1 as a collect target but still closed at
    // 99 as a chip. A type may also have no entry, as DiggingBlank shows.
    EXPECT_EQ(EnableEpisodeBlockType::Table().at(IBlockType::Digging_HP3_Treasure_G3), 45001);
    EXPECT_FALSE(EnableEpisodeBlockType::Table().contains(IBlockType::DiggingBlank));
    EXPECT_TRUE(EnableEpisodeBlockType::IsEnable(IBlockType::Digging_HP1_Treasure_G1, 1));
    EXPECT_TRUE(EnableEpisodeChip::IsEnable(ChipType::NumberChocolate, 0));
    EXPECT_FALSE(EnableEpisodeChip::IsEnable(ChipType::CombChip, 99));
    EXPECT_TRUE(EnableEpisodeCollect::IsEnable(CollectBlockType::Null, 1));
    EXPECT_TRUE(EnableEpisodeCollect::IsEnable(CollectBlockType::CombChip, 1));
    EXPECT_FALSE(EnableEpisodeCollect::IsEnable(CollectBlockType::HorseChip, 1));
}

} // namespace
