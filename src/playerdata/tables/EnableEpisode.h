#pragma once

#include "leveldata/ChipType.h"
#include "leveldata/CollectBlockType.h"
#include "leveldata/IBlockType.h"

#include <map>

// The first episode that may use each kind of blocker, chip and goal. Every table is filled when first used.
class EnableEpisodeBlockType final {
public:
    // Every kind is allowed; the table only records the treasure blocks' episode.
    static bool IsEnable(IBlockType type, int episodeNo);
    static const std::map<IBlockType, int>& Table();
};

class EnableEpisodeChip final {
public:
    static bool IsEnable(ChipType type, int episodeNo);
    static const std::map<ChipType, int>& Table();
};

class EnableEpisodeCollect final {
public:
    static bool IsEnable(CollectBlockType type, int episodeNo);
    static const std::map<CollectBlockType, int>& Table();
};
