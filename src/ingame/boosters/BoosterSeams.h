#pragma once

#include "ingame/boosters/Booster.h"

#include <functional>

// Where a booster that is used up sends the player to buy more. The in-game item store is a window of the shops; until
// it sets this hook, the store's window type opens bare, and nothing opens while it has no template.
struct BoosterSeams final {
    static inline std::function<void(Booster::BoosterType type)> openItemStore;

    static void OpenItemStore(Booster::BoosterType type);
};
