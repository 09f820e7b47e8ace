#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string_view>

namespace {

// The stories that ship with the game, as the lobby reads them.
class ShippedDialogs : public EngineTest {
protected:
    ShippedDialogs()
    {
        std::filesystem::remove_all(LocalDataManager::TableFolder());
        table.LoadTableFromLocalFile();
    }

    ServerDataTable& table = *Make<ServerDataTable>();
};

// An episode without its closing dialog never plays its ending and never pays its reward; without its opening one
// the blueprint is never shown. The first episode also teaches building in the dialogs after the blueprint and on
// its first three paid objects.
TEST_F(ShippedDialogs, OpenAndCloseEveryRoomAndTeachTheFirst)
{
    std::map<int, std::set<int>> objects;
    for (const PacketDataSpecDialog& row : table.m_listTableEpisodeDialog)
        objects[row.episode].insert(row.object_idx);
    ASSERT_GE(table.m_dicTableEpisode.size(), 2U);
    for (const auto& [episode, row] : table.m_dicTableEpisode) {
        EXPECT_TRUE(objects[episode].contains(-2)) << episode << " has no opening";
        EXPECT_TRUE(objects[episode].contains(100)) << episode << " has no ending";
    }
    for (const int object : {-1, 1, 2, 3})
        EXPECT_TRUE(objects[1].contains(object)) << "the first episode teaches nothing at " << object;
}

// A misspelt placeholder would reach the player as a silent inline command and drop part of the line.
TEST_F(ShippedDialogs, UseOnlyThePlaceholdersTheGameFillsIn)
{
    const std::set<std::string_view> known{"{MAIN}",     "{MAIN_1}",   "{MAIN_2}", "{CLIENT}",
                                           "{CLIENT_1}", "{CLIENT_2}", "{CITY}"};
    for (const PacketDataSpecDialog& row : table.m_listTableEpisodeDialog)
        for (const std::string* text : {&row.en, &row.ko, &row.ja, &row.de, &row.es, &row.it, &row.pt, &row.fr})
            for (auto open = text->find('{'); open != std::string::npos; open = text->find('{', open + 1)) {
                const auto close = text->find('}', open);
                ASSERT_NE(close, std::string::npos) << row.id << ": " << *text;
                EXPECT_TRUE(known.contains(std::string_view(*text).substr(open, close - open + 1)))
                    << row.id << ": " << *text;
            }
}

} // namespace
