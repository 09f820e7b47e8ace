#pragma once

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// The game scene's board with its registry, the pools of chips and effects, and a level in play, all from the
// shipped templates. A test lays out a level as rows of cell texts, top row first, as level files do.
class BoardFixture : public EngineTest {
protected:
    BoardFixture()
    {
        MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
        LevelDataSeams::Instance() = {};
        IngameSettings::Instance() = {};
        Random::SeedAll(1);
        // The tests start their levels themselves.
        MatchSeams::startLevel = [](GameMain&) {};
        Build(R"({"name": "Pools", "children": [
            {"name": "Blocks", "components": {"Pool": {"name": "Blocks", "templates": [
                {"template": "@EffSimpleR"}, {"template": "@EffSimpleO"}, {"template": "@EffSimpleY"},
                {"template": "@EffSimpleG"}, {"template": "@EffSimpleB"}, {"template": "@EffSimpleP"},
                {"template": "@PlusMoveChipRed"}]}}},
            {"name": "GameEffect", "components": {"Pool": {"name": "GameEffect"}}}]})");
        level = Make<GameMain>();
        level->isPlaying = true;
        Templates::Instantiate("BoardContent");
        board = Templates::Instantiate("BoardManager")->GetComponent<BoardManager>();
    }

    ~BoardFixture() override
    {
        MatchSeams::startLevel = nullptr;
        MapData::main = std::make_shared<MapData>();
    }

    // The rows given are the lowest of the board, top first, each filled up with holes to twelve cells.
    static std::string LevelText(const std::vector<std::string>& rows, std::string_view mode = "Score",
                                 std::string_view extra = "")
    {
        std::string text = R"({"mode": ")" + std::string{mode} +
                           R"(", "moves": 20, "goals": ["N1:10"], "stars": [1, 2, 3], "boards": [{)" +
                           R"("colours": [25, 25, 25, 25, 0, 0], "rows": [)";
        const int empty = 9 - static_cast<int>(rows.size());
        for (int i = 0; i < 9; ++i) {
            std::string row = i < empty ? "0" : rows[i - empty];
            for (int cells = static_cast<int>(std::ranges::count(row, ' ')) + 1; cells < 12; ++cells)
                row += " 0";
            text += (i ? ", \"" : "\"") + row + "\"";
        }
        return text + "]" + std::string{extra} + "}]}";
    }

    // Makes the level the one in play, without building its board.
    void SetLevel(const std::string& text)
    {
        const LevelRecords records = LevelFile::Read(text, 1, MapData::TYPE_B_MAX_WIDTH);
        auto made = std::make_shared<MapData>(records.level);
        for (const PacketGameMapData& map : records.maps)
            made->listBoardData.push_back(std::make_shared<MapBoardData>(map));
        MapData::main = made;
    }

    // The cells at their full size, as the board intro leaves them.
    void ShowCells()
    {
        for (const Ref<Slot>& cell : board->Cells())
            cell->GetTransform().SetLocalScale(Vector3::One());
    }

    void Play(const std::vector<std::string>& rows, std::string_view mode = "Score")
    {
        SetLevel(LevelText(rows, mode));
        board->StartBoard();
        ShowCells();
        // The chips land where they were made, in their first frame.
        RunFrames(1);
    }

    Slot& Cell(int x, int y)
    {
        Slot* cell = board->GetSlot(x, y);
        if (!cell)
            throw std::runtime_error("no cell at " + std::to_string(x) + ", " + std::to_string(y));
        return *cell;
    }

    Chip* ChipAt(int x, int y) { return Cell(x, y).GetChip().Get(); }

    Ref<GameMain> level;
    Ref<BoardManager> board;
};
