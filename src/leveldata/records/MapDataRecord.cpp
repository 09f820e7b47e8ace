/*
 * Turns level records into MapData and back. Both reading constructors run ReadRecord before
 * ReadOptions, because the target that ReadRecord sets decides which options count; the one that
 * takes a gid also copies the level's boards from the board table. In the other direction, the
 * PacketGameLevelData constructor gathers the plain fields and lets the two format methods write
 * the goal and option texts.
 */
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

bool HasBringDownOptions(GoalTarget target)
{
    // The second test relies on the order of the enumerators: a target put between CollectCracker
    // and CollectComb gets these options too.
    return target == GoalTarget::BringDown ||
           (target >= GoalTarget::CollectCracker && target <= GoalTarget::CollectComb);
}

// What follows "name:", if the option has that name.
std::optional<std::string_view> ValueOf(std::string_view option, std::string_view name)
{
    // The name has to open the option, so "ThrowProb:1/2" is not taken for "Prob". Skipping one
    // character more than the name drops the colon: "KeepShow:3" gives "3", and a bare "KeepShow"
    // gives an empty text, which reads as 0.
    if (!option.starts_with(name))
        return std::nullopt;
    return RecordText::From(option, name.size() + 1);
}

} // namespace

MapData::MapData(int gid) : MapData()
{
    const LevelTable& levels = dicServerGameData();
    const auto record = levels.find(gid);
    if (record == levels.end()) {
        // With an empty table the gid keeps its default. Either way the level is flagged as new
        // and no options are read.
        if (!levels.empty())
            this->gid = gid;
        isNewLevel = true;
        CurrentMapBoardData()->isNewMap = true;
        return;
    }

    ReadRecord(record->second);
    const MapTable& maps = dicArrayServerMapData();
    // this->gid now comes from the record. Without boards, the editor resets and stops here;
    // elsewhere the level goes on to its options with an empty board list.
    if (const auto boards = maps.find(this->gid); boards != maps.end()) {
        for (const auto& board : boards->second) {
            if (board)
                listBoardData.push_back(std::make_shared<MapBoardData>(*board));
        }
    } else if (const auto& seams = LevelDataSeams::Instance(); seams.isEditorScene()) {
        seams.showInfoPopup("Error", "Sorry, Map board data is lost");
        seams.resetEditorLevel();
        return;
    }
    ReadOptions(record->second.map_mode);
}

MapData::MapData(const PacketGameLevelData& record) : MapData()
{
    ReadRecord(record);
    ReadOptions(record.map_mode);
}

void MapData::ReadRecord(const PacketGameLevelData& record)
{
    receivedServerMapCount = record.map_count;
    gid = record.gid;
    target = static_cast<GoalTarget>(record.game_mode);
    moveCount = orgMoveCount = record.move_count;
    scorePoint = {record.star_point_1, record.star_point_2, record.star_point_3};
    bonusOpenConditionStarCount = record.res_star;
    bonusOpenConditionLevel = record.res_level;
    ReadGoals(record.collect_data);
    listBoardData.clear();
}

void MapData::ReadGoals(std::string_view text)
{
    const auto entries = RecordText::Split(text, ',');
    // An entry without exactly two parts is skipped but still uses up its index: "N3:25,,O2.1:12"
    // fills goals 0 and 2 and leaves 1 as it was.
    for (std::size_t i = 0; i < std::min(entries.size(), collectBlocks.size()); ++i) {
        if (const auto parts = RecordText::Split(entries[i], ':'); parts.size() == 2)
            collectBlocks[i] = {std::string(parts[0]), RecordText::Number(parts[1])};
    }
}

void MapData::ReadOptions(std::string_view text)
{
    for (const std::string_view option : RecordText::Split(text, ',')) {
        if (const auto value = ValueOf(option, "ReducingMoveCount"))
            reducingMoveCount = RecordText::Number(*value);
        if (const auto value = ValueOf(option, "KeepShow"); value && HasBringDownOptions(target))
            keepShowBringDownObjectCount = RecordText::Number(*value);
        if (const auto value = ValueOf(option, "Prob"); value && HasBringDownOptions(target))
            RecordText::ReadNumbers(*value, '/', dropBringDownProb);
        if (const auto value = ValueOf(option, "ThrowProb"); value && target == GoalTarget::RescueVS)
            RecordText::ReadNumbers(*value, '/', bossThrowObsProbs);
        if (const auto value = ValueOf(option, "Direction"); value && target == GoalTarget::Digging)
            diggingScrollDirection = RecordText::Number(*value);
    }
}

std::string MapData::GetCollectJsonFormat() const
{
    std::vector<std::string> goals;
    for (const MapDataCollectBlock& goal : collectBlocks) {
        if (std::string text = goal.GetJsonFormat(); !text.empty())
            goals.push_back(std::move(text));
    }
    return RecordText::Join(goals, ',');
}

// Digging with a reducing count of 2 and direction 1 gives "ReducingMoveCount:2,Direction:1". In a
// mode without options the text ends in the comma, and ReadOptions then sees an empty last option
// that matches no name.
std::string MapData::GetParamJsonFormat() const
{
    // Stored records have this comma even when nothing follows it.
    std::string text = reducingMoveCount > 0 ? fmt::format("ReducingMoveCount:{},", reducingMoveCount) : "";
    if (HasBringDownOptions(target))
        text +=
            fmt::format("KeepShow:{},Prob:{}", keepShowBringDownObjectCount, RecordText::Join(dropBringDownProb, '/'));
    else if (target == GoalTarget::RescueVS)
        text += "ThrowProb:" + RecordText::Join(bossThrowObsProbs, '/');
    else if (target == GoalTarget::Digging)
        text += fmt::format("Direction:{}", diggingScrollDirection);
    return text;
}

// The fields not listed here keep their defaults. The board count comes from SubMapCount(), not
// from receivedServerMapCount.
PacketGameLevelData::PacketGameLevelData(const MapData& level)
    : collect_data(level.GetCollectJsonFormat()),
      game_mode(static_cast<int>(level.target)),
      gid(level.gid),
      map_count(level.SubMapCount()),
      map_mode(level.GetParamJsonFormat()),
      move_count(level.moveCount),
      res_level(level.bonusOpenConditionLevel),
      res_star(level.bonusOpenConditionStarCount),
      star_point_1(level.scorePoint[0]),
      star_point_2(level.scorePoint[1]),
      star_point_3(level.scorePoint[2])
{}
