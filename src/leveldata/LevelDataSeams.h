#pragma once

#include "engine/scene/Ref.h"
#include "leveldata/BoardPosition.h"

#include <functional>
#include <map>
#include <string>

class GameObject;
class MapDataGeneratorSpecialDrop;

// The few calls that level data makes to the game above it. The game sets them once at start-up. Each does nothing
// until then, so tools and tests use levels with no scene at all.
struct LevelDataSeams {
    using SpecialDrops = std::map<BoardPosition, MapDataGeneratorSpecialDrop>;

    static LevelDataSeams& Instance();

    std::function<bool()> isEditorScene = [] { return false; };
    std::function<void(const std::string& title, const std::string& text)> showInfoPopup = [](auto&, auto&) {};
    std::function<void()> resetEditorLevel = [] {};
    std::function<void(int gid)> changeEditorLevel = [](int) {};

    // Fill the level table of a set from the table cache.
    std::function<void()> loadCachedLevelTableA = [] {};
    std::function<void()> loadCachedLevelTableB = [] {};

    // The special drop tables of the board in play; null without one.
    std::function<SpecialDrops*()> liveSpecialDrops = [] { return nullptr; };
    // Returns a living effect object to the gameplay pool.
    std::function<void(Ref<GameObject> effect)> despawnEffect = [](const auto&) {};
};
