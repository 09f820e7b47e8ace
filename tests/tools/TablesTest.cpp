/*
 * Packs a small set of game tables and reads back the enciphered results, then repeats this with
 * one file spoiled at a time to check that the problem names the file and the key. A second group
 * of tests loads the tables that ship and holds their values to limits that keep the game
 * playable. The packing tests work in a temporary folder, while the shipped tables go through the
 * game's own loader and its static fields.
 */
#include "engine/resources/Resources.h"
#include "leveldata/MapData.h"
#include "pack/Step.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>

// Declared by hand, so the signature here has to match the definition for the tests to link.
void PackTables(Pack& pack);

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Sources = std::map<std::string, std::string>;

// Builds a balance sheet as JSON. SheetOf("suc_", 1, 10) gives 11 rows with steps 0 to 10, each
// holding suc_1 to suc_10 with the value 1. The other arguments serve to make sheets that are too
// short, too narrow or negative.
std::string SheetOf(std::string_view column, int first, int count, int rows = 11, int value = 1)
{
    nlohmann::json sheet{{"SheetName", "DynamicBalance"}, {"dataArray", nlohmann::json::array()}};
    for (int row = 0; row < rows; ++row) {
        nlohmann::json entry{{"step", row}};
        for (int n = first; n < first + count; ++n)
            entry[fmt::format("{}{}", column, n)] = value;
        sheet["dataArray"].push_back(entry);
    }
    return sheet.dump();
}

// A small, sound set of tables; each case replaces one file of it.
Sources GoodTables()
{
    // The files depend on one another: MAX_LEVEL is 2 because there are two level files, and the
    // dialog belongs to event episode 10001. Change one and its partner may need changing too, or
    // every case built on this set reports a second problem.
    return {
        {"levels/001.json", "{}"},
        {"levels/002.json", "{}"},
        {"tables/option.json", R"([{"option_id": "MAX_LEVEL", "option_value": "2"}])"},
        {"tables/episode.json", R"([{"episode": 1, "title": "Cottage", "city": "Town", "description": "{CITY}",
                                     "desc_fr": "À {CITY}"}])"},
        {"tables/event_episode.json", R"([{"episode": 10001, "title": "Fair", "city": "Town", "description": "Go"}])"},
        {"tables/dialog.json", R"([{"id": 1, "episode": 10001, "talker": "MAIN_1", "position": "LEFT",
                                    "en": "Hi {CLIENT}", "de": "Hallo {CLIENT}"}])"},
        {"tables/DynamicBalance_Suc.json", SheetOf("suc_", 1, 10)},
        {"tables/DynamicBalance_Try.json", SheetOf("try_", 0, 11)},
    };
}

class TablesPacker : public testing::Test {
protected:
    ~TablesPacker() override { fs::remove_all(folder); }

    // Writes the sources, runs only the table step over them and returns the problems it found. An
    // empty list means that the pack succeeded.
    std::vector<std::string> PackSources(const Sources& sources) const
    {
        for (const auto& [name, text] : sources) {
            fs::create_directories((source / name).parent_path());
            std::ofstream{source / name} << text;
        }
        Pack pack{source, output, folder / "cache"};
        pack.Run(PackTables);
        return pack.Problems();
    }

    // Undoes the packing of one table with the default key. A table that was not enciphered with
    // that key makes value() or the parser throw, which fails the test.
    nlohmann::json Packed(std::string_view name) const
    {
        std::ifstream file{output / "resources/Table" / name};
        const std::string text{std::istreambuf_iterator<char>{file}, {}};
        return nlohmann::json::parse(Cipher::DecryptText(text, Settings::kDefaultTableKey).value());
    }

    // Members are initialised in the order of declaration, so folder has to stay above the two
    // paths made from it. The process id keeps test processes that run side by side apart.
    const fs::path folder = fs::temp_directory_path() / fmt::format("plumvista-tables-{}", getpid());
    const fs::path source = folder / "content";
    const fs::path output = folder / "packed";
};

TEST_F(TablesPacker, EnciphersEveryTableAndGivesTheSheetsTheirRowArrays)
{
    ASSERT_THAT(PackSources(GoodTables()), IsEmpty());
    EXPECT_EQ(Packed("Option")[0]["option_value"], "2");
    EXPECT_EQ(Packed("EventEpisodeData")[0]["episode"], 10001);
    EXPECT_EQ(Packed("DialogData")[0]["talker"], "MAIN_1");
    // The packer gathers the numbered columns of a row into one array: ten for suc_1 to suc_10,
    // and eleven for try_0 to try_10. Index 10 is the last of the 11 rows.
    EXPECT_EQ(Packed("DynamicBalance_Suc")["dataArray"][10]["array"].size(), 10U);
    EXPECT_EQ(Packed("DynamicBalance_Try")["dataArray"][0]["array"].size(), 11U);
    EXPECT_FALSE(fs::exists(output / "resources/Table/TableVersion"));
}

// One wrong file: the name for the test, the path and text to put into the good set, and a piece
// of text that the problem has to contain besides the path.
struct Mistake {
    const char* name;
    std::string file;
    std::string text;
    std::string key;
};

class TablesPackerRefuses : public TablesPacker, public testing::WithParamInterface<Mistake> {};

TEST_P(TablesPackerRefuses, NamingFileAndKey)
{
    Sources sources = GoodTables();
    // Replaces the good file, or adds one where the set has none, as with TableVersion.json.
    sources[GetParam().file] = GetParam().text;
    // ElementsAre with a single matcher demands exactly one problem, so a mistake must not drag
    // further reports behind it. EventNumberedAsStory shows this: it also leaves the dialog
    // without its episode 10001, yet only the event file may be named.
    EXPECT_THAT(PackSources(sources), ElementsAre(AllOf(HasSubstr(GetParam().file), HasSubstr(GetParam().key))));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TablesPackerRefuses,
    testing::Values(
        Mistake{"AVersionRecord", "tables/TableVersion.json", "{}", "server"},
        Mistake{"RepeatedOption", "tables/option.json",
                R"([{"option_id": "A", "option_value": "1"}, {"option_id": "A", "option_value": "2"}])", "A: "},
        Mistake{"MoreLevelsThanThereAre", "tables/option.json", R"([{"option_id": "MAX_LEVEL", "option_value": "3"}])",
                "MAX_LEVEL"},
        Mistake{"OptionThatIsANumber", "tables/option.json", R"([{"option_id": "A", "option_value": 1}])", "[0]"},
        Mistake{"UnknownMember", "tables/episode.json", R"([{"episode": 1, "titel": "Cottage"}])", "[0].titel"},
        Mistake{"EventNumberedAsStory", "tables/event_episode.json",
                R"([{"episode": 4, "title": "Fair", "city": "Town", "description": "Go"}])", "4"},
        Mistake{"TranslationWithOtherPlaceholders", "tables/episode.json",
                R"([{"episode": 1, "title": "C", "city": "T", "description": "{CITY}", "desc_de": "{CLIENT}"}])",
                "desc_de"},
        Mistake{"DialogOfNoEpisode", "tables/dialog.json",
                R"([{"id": 7, "episode": 3, "talker": "CLIENT", "position": "LEFT", "en": "Hi"}])", "7: "},
        Mistake{"UnknownTalker", "tables/dialog.json",
                R"([{"id": 7, "episode": 1, "talker": "Cat", "position": "LEFT", "en": "Hi"}])", "talker"},
        Mistake{"ShortSheet", "tables/DynamicBalance_Try.json", SheetOf("try_", 0, 11, 10), "dataArray"},
        Mistake{"NegativeMoves", "tables/DynamicBalance_Suc.json", SheetOf("suc_", 1, 10, 11, -1),
                "dataArray[0].suc_1"},
        Mistake{"MissingColumn", "tables/DynamicBalance_Suc.json", SheetOf("suc_", 1, 9), "suc_10"}),
    [](const auto& info) { return std::string{info.param.name}; });

// The tables that ship: a pleasant game in which every feature can be met.
class ShippedTables : public EngineTest {
protected:
    ShippedTables()
    {
        // Tables left in the local folder by an earlier test would otherwise be there when loading
        // starts.
        fs::remove_all(LocalDataManager::TableFolder());
        table.LoadTableFromLocalFile();
        table.LoadDynamicBalancingData();
    }
    ~ShippedTables() override
    {
        // These limits are static and outlive the fixture, so they are put back for the tests that
        // follow in the same process.
        ServerDataTable::MAX_LEVEL = 40;
        ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
    }

    // Initialised before the constructor's body runs, which already loads into it.
    ServerDataTable& table = *Make<ServerDataTable>();
};

TEST_F(ShippedTables, SwitchOnTheFeaturesAndKeepAdvertisementsRare)
{
    EXPECT_GT(table.TutorialOpenLevelB[0], 0);
    EXPECT_GT(table.TutorialOpenLevel[0], 0);
    EXPECT_GT(table.RewardedAdGameLevel, 0);
    EXPECT_GE(table.InterstitalAdGameLevel, 20);
    EXPECT_GE(table.InterstitialAdGameLevelStep1, 19) << "no interstitial up to this level";
    EXPECT_GE(table.InterstitialAdGameClearCountStep3, 3);
    EXPECT_TRUE(table.WinningStreakEventEnabled);
    EXPECT_GE(ServerDataTable::MAX_EPISODE, 1);
    // A higher limit would open levels for which there is no data.
    EXPECT_LE(ServerDataTable::MAX_LEVEL, MapData::LevelCount());
    // The episodes must be numbered from 1 without gaps, as at() throws for a missing one.
    for (int episode = 1; episode <= ServerDataTable::MAX_EPISODE; ++episode)
        EXPECT_FALSE(table.m_dicTableEpisode.at(episode).GetLocalizedTitle().empty()) << episode;
    EXPECT_FALSE(table.m_listTableEpisodeDialog.empty());
}

TEST_F(ShippedTables, TakeAwayFarFewerMovesThanAnyLevelHas)
{
    // Compares the largest number of moves that one setting can take away with the level that has
    // the fewest.
    int fewestMoves = std::numeric_limits<int>::max();
    for (const auto& [gid, level] : MapData::dicServerGameData())
        fewestMoves = std::min(fewestMoves, level.move_count);
    int mostTaken = std::max({table.WinningStreakEventDecreaseMoveCount_1, table.WinningStreakEventDecreaseMoveCount_2,
                              table.WinningStreakEventDecreaseMoveCount_3});
    ASSERT_EQ(table.dynamicBalancingDataSuccess.dataArray.size(), 11U);
    ASSERT_EQ(table.dynamicBalancingDataTry.dataArray.size(), 11U);
    for (const DynamicBalance_SucData& row : table.dynamicBalancingDataSuccess.dataArray) {
        ASSERT_EQ(row.array.size(), 10U);
        mostTaken = std::max(mostTaken, std::ranges::max(row.array));
    }
    // No single reduction may exceed a fifth of the shortest level. With 20 moves, taking 4 passes
    // as 4 * 5 = 20, and taking 5 fails with 25.
    EXPECT_LE(mostTaken * 5, fewestMoves);
}

} // namespace
