#pragma once

#include "engine/scene/Pool.h"

// The named pools through which the level's pieces come and go. "Blocks" and "GameEffect" live in the game-pool
// scene, which is loaded once before the first level and kept; "GamePlaying" is made with each game scene; the lobby
// and the decoration game bring "CharPool" and "BuildUpPool". Every accessor looks its pool up afresh.
class GamePools final {
public:
    static constexpr std::string_view kBlocks = "Blocks";
    static constexpr std::string_view kGameEffect = "GameEffect";
    static constexpr std::string_view kGamePlaying = "GamePlaying";
    static constexpr std::string_view kChar = "CharPool";
    static constexpr std::string_view kBuildUp = "BuildUpPool";

    // Only while the game-pool scene is loaded: the handle throws when used without its pool.
    static Ref<Pool> PoolGameEffect() { return Pool::Named(kGameEffect); }
    static Ref<Pool> PoolGameBlocks() { return Pool::Named(kBlocks); }
    static bool IsEnablePoolGameEffect() { return static_cast<bool>(Pool::Named(kGameEffect)); }
    static bool IsEnablePoolGameBlocks() { return static_cast<bool>(Pool::Named(kBlocks)); }

    // Empty when their pool is not loaded; callers test them.
    static Ref<Pool> PoolGamePlaying() { return Pool::Named(kGamePlaying); }
    static Ref<Pool> PoolChar() { return Pool::Named(kChar); }
    static Ref<Pool> PoolBuildUp() { return Pool::Named(kBuildUp); }
};
