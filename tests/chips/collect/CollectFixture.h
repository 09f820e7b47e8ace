#pragma once

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Pool.h"
#include "match/MatchFixture.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

// A level in play that knows the collectible chips, the crows, the pastry bag and the friend under a tile, with every
// piece they spawn in its pool.
class CollectFixture : public MatchFixture {
public:
    CollectFixture()
    {
        for (const char* name :
             {"Eff_Crow_idle", "Eff_MC_idle", "Obstacle_pastrybag_idle", "Obstacle_gingerman_idle", "ChocolateJail"})
            ContentAssistant::main->content[name] = Templates::Get(name);
        Teach("Blocks", {"BringDownObjectBag", "OreoCracker", "CombChip", "ClockChip"});
        Teach("GameEffect", {"Eff_bd_light", "Obstacle_bd_bag", "Eff_bd_taillight", "Obstacle_Comb_bag",
                             "PastryBagAction", "PastryBagDamaged", "PastryBagCrushed", "ThrowingChocolateDrop",
                             "ChocolateJailMake", "PastryBagStunStart", "PastryBagStunLoop", "PastryBagStunEnd",
                             "RescueFriendCrush", "RescueFriendCollect"});
        // The markers of bring-down and cracker levels, as plain objects where the board has none of its own.
        for (const char* marker : {"BringDownEndInfo", "BringDownStartInfo", "CowBell"})
            if (!ContentAssistant::main->Has(marker)) {
                Templates::Add(nlohmann::json{{marker, nlohmann::json::object()}});
                ContentAssistant::main->content[marker] = Templates::Get(marker);
            }
        Build(R"({"name": "GamePlaying", "components": {"Pool": {"name": "GamePlaying"}}})");
        Teach("GamePlaying", {"Eff_Crow_move", "Eff_Crow_attack", "Eff_Crow_remove", "Eff_MC_move", "Eff_MC_attack",
                              "Eff_MC_remove", "Eff_MC_hit", "Eff_MC_magic"});
    }

    // The rows, with a move that no one plays kept apart at the right of the lowest, so that the board is never
    // shuffled for want of one.
    static std::vector<std::string> Spare(std::vector<std::string> rows)
    {
        std::string& bottom = rows.back();
        for (auto cells = std::ranges::count(bottom, ' ') + 1; cells < 6; ++cells)
            bottom += " 0";
        bottom += " 0 N5 N5 N6 N5";
        return rows;
    }

protected:
    static void Teach(std::string_view pool, std::initializer_list<const char*> names)
    {
        const Ref<Pool> target = Pool::Named(pool);
        for (const char* name : names)
            target->AddTemplate(Templates::Get(name));
    }

    template <class T>
    T* BlockAt(int x, int y)
    {
        return dynamic_cast<T*>(Cell(x, y).GetBlock().Get());
    }
};
