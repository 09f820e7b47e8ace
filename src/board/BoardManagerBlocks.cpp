/*
 * Turns the blocker codes of the level model into live blocker objects standing in the board's
 * cells. GenerateBlocks walks the sub-map and hands each cell's code and two numbers to
 * CompatibleCreateBlock, which asks RecipeOf for a template key, a name prefix, an order of
 * attachment and perhaps a board list. The factory then takes the template's object, places it
 * under its cell, sets the numbers that some kinds need, and attaches and initialises it. Cells
 * must exist before this runs, because a blocker without a cell is not made.
 */
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/resources/ContentNode.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldList.h"
#include "ingame/blockers/BlockInterface.h"
#include "leveldata/MapBoardData.h"
#include "match/SlotGravity.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// Attach first and initialise after (A), or initialise with the cell set and attach last (B).
enum class Order { A, B };

// The list of the board that keeps blockers of a kind for the end of a turn.
using BlockList = std::vector<Ref<BlockInterface>> BoardManager::*;

// The key is a built string because many kinds join a level or colour to it, while the prefix only
// views a string literal and so needs no storage of its own. A null list means that the board
// keeps no list for the kind.
struct Recipe {
    std::string key;
    std::string_view prefix;
    Order order = Order::A;
    BlockList list = nullptr;
};

// Negative when the type stands before `first` in the enumeration, which Within relies on. The
// arithmetic holds only while the codes of a family stay consecutive and in order.
int Offset(IBlockType type, IBlockType first)
{
    return static_cast<int>(type) - static_cast<int>(first);
}

// Both ends belong to the range.
bool Within(IBlockType type, IBlockType first, IBlockType last)
{
    return Offset(type, first) >= 0 && Offset(type, last) <= 0;
}

// Template names count from 1 and offsets from 0, so Crunky_HP3, two places after Crunky_HP1,
// gives "3".
std::string Level(IBlockType type, IBlockType first)
{
    return std::to_string(Offset(type, first) + 1);
}

// The template, name and place in the board's lists of each blocker kind that the factory makes; none for the kinds
// that make nothing here.
std::optional<Recipe> RecipeOf(IBlockType type, const std::array<std::string, 6>& letters)
{
    using T = IBlockType;
    if (type == T::ChocolateJail)
        return Recipe{"ChocolateJail", "ChocolateJail_"};
    // The offset indexes the six colour letters directly: CandyFactory_1 gives "Eff_jam_R". A code
    // added inside this range would shift the letters and could run past the array.
    if (Within(type, T::CandyFactory_1, T::CandyFactory_6))
        return Recipe{"Eff_jam_" + letters[Offset(type, T::CandyFactory_1)], "JamBottle_", Order::A,
                      &BoardManager::listCandyFactory};
    if (Within(type, T::Crunky_HP1, T::Crunky_HP3))
        return Recipe{"Obstacle_Crunky_lv" + Level(type, T::Crunky_HP1), "Block_"};
    if (type == T::RescueFriend)
        return Recipe{"Obstacle_gingerman_idle", "RescueFriend"};
    if (type == T::Crow)
        return Recipe{"Eff_Crow_idle", "Block_", Order::A, &BoardManager::listCrowBlock};
    if (type == T::MagicalCrow)
        return Recipe{"Eff_MC_idle", "Block_", Order::A, &BoardManager::listCrowBlock};
    if (type == T::PastryBag)
        return Recipe{"Obstacle_pastrybag_idle", "PastryBag_", Order::A, &BoardManager::listPastryBag};
    if (Within(type, T::Digging_HP1, T::Digging_HP3))
        return Recipe{"Obstacle_D_normal_lv" + Level(type, T::Digging_HP1), "Block_"};
    if (Within(type, T::Digging_HP1_Collect, T::Digging_HP3_Collect))
        return Recipe{"Obstacle_D_normal_Candy_lv" + Level(type, T::Digging_HP1_Collect), "Block_"};
    if (Within(type, T::Digging_HP1_Bomb1, T::Digging_HP3_Bomb3)) {
        // The codes run through three levels of one bomb before the next bomb begins. Offset 5
        // gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, hence "Obstacle_D_Question_b2_lv3".
        const int offset = Offset(type, T::Digging_HP1_Bomb1);
        return Recipe{"Obstacle_D_Question_b" + std::to_string(offset / 3 + 1) + "_lv" + std::to_string(offset % 3 + 1),
                      "Block_"};
    }
    if (type == T::GreenSlime)
        return Recipe{"Obstacle_Slime_body_idle", "Slime_", Order::B, &BoardManager::listSlime};
    if (type == T::DiggingBlank)
        return Recipe{"Obstacle_D_Blank", "DigBlank_"};
    if (type == T::MilkCarton)
        return Recipe{"Obstacle_MilkCarton", "MilkCorton_", Order::B, &BoardManager::listMilkCarton};
    if (type == T::Pocket)
        return Recipe{"Obstacle_Pocket", "Pocket_", Order::B};
    if (Within(type, T::Digging_HP1_Treasure_G1, T::Digging_HP3_Treasure_G3)) {
        // Grouped in threes like the bombs: offset 6 gives "Obstacle_D_normal_Treasure_G3_lv1".
        const int offset = Offset(type, T::Digging_HP1_Treasure_G1);
        return Recipe{"Obstacle_D_normal_Treasure_G" + std::to_string(offset / 3 + 1) + "_lv" +
                          std::to_string(offset % 3 + 1),
                      "Block_"};
    }
    // Three levels share one template per colour, so only the colour enters the key; the level
    // reaches the blocker as a number in CompatibleCreateBlock.
    if (Within(type, T::SpriteDrink_1_HP1, T::SpriteDrink_6_HP3))
        return Recipe{"Obstacle_Sprite_Drink_" + letters[Offset(type, T::SpriteDrink_1_HP1) / 3], "SpriteDrink_",
                      Order::B};
    if (Within(type, T::NumberChocolate, T::NumberChocolate_6))
        return Recipe{"Obstacle_Number_Chocolate", "NumberChocolate_", Order::B, &BoardManager::listNumberChocolate};
    if (Within(type, T::Candy_Crunky_HP1, T::Candy_Crunky_HP3))
        return Recipe{"Obstacle_Candy_Crunky_lv" + Level(type, T::Candy_Crunky_HP1), "Block_"};
    if (Within(type, T::ChocolateJail_HP1, T::ChocolateJail_HP3))
        return Recipe{"ChocolateJail_lv" + Level(type, T::ChocolateJail_HP1), "Block_"};
    if (Within(type, T::Candy_Crunky_Empty_HP1, T::Candy_Crunky_Empty_HP3))
        return Recipe{"Obstacle_Candy_Crunky_Empty_lv" + Level(type, T::Candy_Crunky_Empty_HP1), "Block_"};
    if (type == T::Lipstick)
        return Recipe{"Obstacle_LibStick", "Block_"};
    return std::nullopt;
}

// Sets a number of a blocker kind through the kind's own field list, so that the factory needs no kind's class. A kind
// whose list lacks the field is left as it is.
void SetNumber(BlockInterface& blocker, std::string_view field, int value)
{
    // Taken from the object's actual type, so fields that only a derived kind declares can be
    // found.
    const FieldList& fields = blocker.Type().GetFields();
    if (std::ranges::find(fields.fields, field, &FieldList::Field::name) == fields.fields.end())
        return;
    const nlohmann::json number = value;
    // The cast to void* yields the address of the complete object rather than of its
    // BlockInterface part, which matches a field list that belongs to the complete type.
    fields.Read(dynamic_cast<void*>(&blocker), field, ContentNode{number, std::string{field}});
}

} // namespace

// A kind without a recipe, or a place without a cell, ends the call before an object is taken.
// Numbers are set before Initialize so that it already finds them.
void BoardManager::CompatibleCreateBlock(int x, int y, IBlockType type, int param1, int param2)
{
    const std::optional<Recipe> recipe = RecipeOf(type, chipTypesSimple);
    if (!recipe)
        return;
    if (type == IBlockType::RescueFriend)
        ++remainRescueFriendInBoard;
    Slot* cell = GetSlot(x, y);
    if (!cell)
        return;

    const Ref<GameObject> object = ContentAssistant::main->GetItem(recipe->key);
    object->GetTransform().SetPosition(cell->GetTransform().Position());
    // A blocker with prefix "Block_" at x 3, y 5 is named "Block_3x5".
    object->SetName(std::string{recipe->prefix} + std::to_string(x) + "x" + std::to_string(y));
    object->GetTransform().SetParent(cell->GetTransform());
    const Ref<BlockInterface> blocker = object->GetComponent<BlockInterface>();
    if (!blocker)
        throw ContentError("The blocker template \"" + recipe->key + "\" lacks a blocker component");

    if (Within(type, IBlockType::Digging_HP1, IBlockType::Digging_HP3)) {
        object->SetActive(false);
        object->SetActive(true);
    }
    if (Within(type, IBlockType::Digging_HP1_Treasure_G1, IBlockType::Digging_HP3_Treasure_G3))
        blocker->blockType = type;
    if (type == IBlockType::PastryBag) {
        SetNumber(*blocker, "makeTurnCount", param1);
        SetNumber(*blocker, "makeChocolateCount", param2);
    }
    if (Within(type, IBlockType::NumberChocolate, IBlockType::NumberChocolate_6)) {
        // The plain code draws its colour from the board's bag; the others fix it. The number is the cell's order.
        const int colour = type == IBlockType::NumberChocolate ? boardData->GetRandomChip()
                                                               : Offset(type, IBlockType::NumberChocolate_1);
        // Colour and code must agree: colour 2 is stored as colorID 2 and as the code two places
        // after NumberChocolate_1, even when the level gave the plain code.
        SetNumber(*blocker, "colorID", colour);
        SetNumber(*blocker, "inOrder", boardData->inOrder(x, y));
        SetNumber(*blocker, "blockType", static_cast<int>(IBlockType::NumberChocolate_1) + colour);
    }
    // Offset 7 splits into DrinkID 7 / 3 = 2 and Level 7 % 3 + 1 = 2.
    if (Within(type, IBlockType::SpriteDrink_1_HP1, IBlockType::SpriteDrink_6_HP3)) {
        // The drink's colour and level, and the code that they make, before it is initialised.
        SetNumber(*blocker, "DrinkID", Offset(type, IBlockType::SpriteDrink_1_HP1) / 3);
        SetNumber(*blocker, "Level", Offset(type, IBlockType::SpriteDrink_1_HP1) % 3 + 1);
        blocker->blockType = type;
    }
    // A blank closes its cell with walls on four sides. Clearing canBeControl also keeps the cell
    // out of the colour and special counts that steer the refill.
    if (type == IBlockType::DiggingBlank) {
        cell->canBeCrush = false;
        cell->canBeControl = false;
        for (const Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right})
            cell->SetWall(side);
    }
    if (recipe->list)
        (this->*recipe->list).push_back(blocker);

    // Both orders set the blocker's slot before Initialize. They differ in whether the cell
    // already holds the blocker while Initialize runs: under A it does, under B it receives it
    // only afterwards.
    if (recipe->order == Order::A) {
        cell->SetBlock(blocker);
        blocker->slot = cell;
        blocker->Initialize();
    } else {
        blocker->slot = cell;
        blocker->Initialize();
        cell->SetBlock(blocker);
    }
}

void BoardManager::GenerateBlocks()
{
    // Horse chips enter listHorseBlock through GetNewHorseChip, so they have to be made after this
    // call or they would drop out of the list.
    listCrowBlock.clear();
    listHorseBlock.clear();
    listCandyFactory.clear();
    listPastryBag.clear();
    listSlime.clear();
    remainRescueFriendInBoard = 0;
    const MapBoardData& board = *boardData;
    // Going column by column follows the key order, which gives the blocker lists their build
    // order. Holes are skipped here because the factory counts a RescueFriend before it looks up
    // the cell, and one on a hole would be counted without being made.
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y)
            if (GetSlot(x, y))
                CompatibleCreateBlock(x, y, board.blocks(x, y), board.param1(x, y), board.param2(x, y));
    // Runs once after the loop, when the blockers are in their cells.
    SlotGravity::Reshading();
}
