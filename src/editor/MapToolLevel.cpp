/*
 * Makes a separate level by passing the edited one through its save records, and finds the first
 * board with a cell that cannot be written.
 */
#include "editor/MapToolLevel.h"

#include "leveldata/MapData.h"
#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"

#include <fmt/core.h>

namespace velmora::vq::maptool {

std::shared_ptr<MapData> CopyOfLevel(const MapData& level)
{
    auto copy = std::make_shared<MapData>(PacketGameLevelData{level});
    // Boards are made anew, each from its own record numbered from 1, so the copy shares no board
    // object with its source.
    copy->listBoardData.clear();
    for (std::size_t i = 0; i < level.listBoardData.size(); ++i) {
        const MapBoardData& board = *level.listBoardData[i];
        const PacketGameMapData record{level.gid, static_cast<int>(i) + 1, level.target, board};
        auto made = std::make_shared<MapBoardData>(record, board.width);
        made->isNewMap = board.isNewMap;
        copy->listBoardData.push_back(std::move(made));
    }
    // These values are set last and straight from the source, whatever the records gave back for
    // them.
    copy->gid = level.gid;
    copy->isNewLevel = level.isNewLevel;
    copy->currentBoardDataIndex = level.currentBoardDataIndex;
    copy->receivedServerMapCount = level.receivedServerMapCount;
    copy->orgMoveCount = level.orgMoveCount;
    copy->moveCount = level.moveCount;
    return copy;
}

std::optional<std::string> FindUnsavableCell(const MapData& level)
{
    // Stops at the first board with a reason; the board number is added when there are several.
    for (std::size_t i = 0; i < level.listBoardData.size(); ++i)
        if (const std::optional<std::string> why = level.listBoardData[i]->FindUnwritableCell())
            return level.listBoardData.size() > 1 ? fmt::format("Board {}: {}", i + 1, *why) : *why;
    return std::nullopt;
}

} // namespace velmora::vq::maptool
