/*
 * Fills an empty generator cell by trying one source of chips after another, placing the new chip
 * one spacing behind the cell. Generate is the single entry, called by the cell's SlotGravity or,
 * where there is none, by OnFrame. Each chip made is masked by the window and kept in a list,
 * which FollowEntering goes through every frame to unmask those that have arrived. The helpers use
 * the game, board and level without testing them, so they may run only after Generate's checks.
 */
#include "match/SlotGenerator.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"

#include <algorithm>

REGISTER_COMPONENT(SlotGenerator);

void SlotGenerator::Describe(Fields<SlotGenerator>& fields)
{
    fields.Field("generatorDropIndex", &SlotGenerator::generatorDropIndex);
}

void SlotGenerator::OnCreate()
{
    slot = GetComponent<Slot>();
    slotForChip = GetComponent<SlotForChip>();
    if (!slot)
        return;
    slot->generator = true;
    constexpr float spacing = BoardManager::slotoffset;
    // The offset points against the drop direction: a cell that drops down gets its chips from one
    // spacing above.
    switch (slot->dropDirection) {
    case DropDirection::Down: vCreateOffset = {0.f, spacing, 0.f}; break;
    case DropDirection::Right: vCreateOffset = {-spacing, 0.f, 0.f}; break;
    case DropDirection::Left: vCreateOffset = {spacing, 0.f, 0.f}; break;
    case DropDirection::Up: vCreateOffset = {0.f, -spacing, 0.f}; break;
    }
    // The window's near edge is the cell's edge that chips come in by; it reaches a cell past the far edge and half a
    // cell to each side, so that a large special's glow is not cut where it is already over the board.
    const Ref<GameObject> held = GameObject::Create("GeneratorWindow", GetTransform());
    // For a downward drop with spacing s, the centre sits s/2 below the cell's centre and the
    // window is 2s high, so it spans from s/2 above, the cell's top edge, to 1.5s below.
    held->GetTransform().SetLocalPosition(vCreateOffset * -0.5f);
    window = held->AddComponent<SpriteMask>();
    window->size = {spacing * 2.f, spacing * 2.f};
    entering.reserve(4);
}

void SlotGenerator::OnFrame()
{
    FollowEntering();
    // SlotGravity already calls Generate in its own frame step; calling it here as well would step
    // such a cell twice a frame.
    if (!GetComponent<SlotGravity>())
        Generate();
}

void SlotGenerator::Generate()
{
    GameMain* const game = GameMain::main.Get();
    BoardManager* const board = BoardManager::main.Get();
    if (!game || !board || !board->boardData || !MapData::main || !slot || !slotForChip)
        return;
    // Cleared at every step and set again only at the end, so a bring-down item leaves it false.
    game->isJustGenerateChip = false;
    if (!game->CanIGravity() || slot->GetChip() || slot->block || slot->isPausingGravity)
        return;
    if (GenerateBringDown()) {
        ShowThroughWindow();
        return;
    }

    const Vector3 at = slot->GetTransform().Position() + vCreateOffset;
    const BoardPosition key{slot->x, slot->y};
    bool made = false;
    // The first source that applies decides alone. A cell with a weighted table never reaches its
    // list, even when the table yields nothing. The index is compared with MaxDropList before the
    // list is used, which keeps GenerateScripted from reading past that limit.
    if (board->dicGeneratorSpecialDrop.contains(key)) {
        made = GenerateSpecialDrop();
    } else if (generatorDropIndex >= MapData::MaxDropList) {
        made = static_cast<bool>(board->GetNewSimpleChip(slot->x, slot->y, at, IngameSettings::IsAutoRelevance()));
    } else if (board->dicGeneratorDrop.contains(key)) {
        made = GenerateScripted();
    }
    if (!made)
        return;
    ShowThroughWindow();
    board->SetChipPositionNextDownChip(slot->x, slot->y);
    game->isJustGenerateChip = true;
}

void SlotGenerator::ShowThroughWindow()
{
    const Ref<Chip> chip = slot->GetChip();
    // A chip already being followed is not added twice.
    if (!chip || !window || std::ranges::find(entering, chip) != entering.end())
        return;
    chip->GetObject().VisitInChildren<Renderer>(
        [&](Renderer& renderer) {
            // A renderer that already has a mask keeps it; FollowEntering likewise removes only
            // this window.
            if (!renderer.mask)
                renderer.mask = window;
            return true;
        },
        true);
    entering.push_back(chip);
}

void SlotGenerator::FollowEntering()
{
    if (entering.empty() || !slot)
        return;
    const Vector3 cell = slot->GetTransform().Position();
    std::erase_if(entering, [&](const Ref<Chip>& chip) {
        if (!chip)
            return true;
        const GameObject& held = chip->GetObject();
        // How far the chip still stands out of its cell, toward the side it came in by.
        const Vector3 out = chip->GetTransform().Position() - cell;
        constexpr float kSpacing = BoardManager::slotoffset;
        // Projects the chip's distance onto the entry direction, in cells: 1 at the spawn point,
        // 0.5 halfway, 0 in the cell, and negative once it has moved on past it. Sideways motion
        // does not count.
        const float ahead = (out.x * vCreateOffset.x + out.y * vCreateOffset.y) / (kSpacing * kSpacing);
        if (held.IsActiveInHierarchy() && ahead > 0.01f)
            return false;
        held.VisitInChildren<Renderer>(
            [&](Renderer& renderer) {
                if (renderer.mask == window)
                    renderer.mask = nullptr;
                return true;
            },
            true);
        return true;
    });
}

bool SlotGenerator::GenerateBringDown()
{
    GameMain& game = *GameMain::main;
    BoardManager& board = *BoardManager::main;
    const MapData& level = *MapData::main;
    // Items made minus items already collected. With a target of 5, 3 remaining and 4 made, 2 are
    // collected and 2 are still on the board.
    const int onBoard = game.createdBringDownCount - (game.targetBringDownCount - game.targetBringDownRemainCount);
    if (onBoard >= level.keepShowBringDownObjectCount || game.createdBringDownCount >= game.targetBringDownCount)
        return false;
    // Contains comes first so that the grid is never indexed outside its range.
    if (!board.bringDownGenerator.Contains(slot->x, slot->y) || !board.bringDownGenerator(slot->x, slot->y))
        return false;
    const Vector3 at = slot->GetTransform().Position() + vCreateOffset;
    if (level.target == GoalTarget::BringDown) {
        board.GetBringDownChip(slot->x, slot->y, at);
        return true;
    }
    if (level.target == GoalTarget::CollectCracker && game.canMakeOreoCracker) {
        board.GetOreoCrackerChip(slot->x, slot->y, at);
        return true;
    }
    return false;
}

bool SlotGenerator::GenerateSpecialDrop()
{
    GameMain& game = *GameMain::main;
    BoardManager& board = *BoardManager::main;
    const MapDataGeneratorSpecialDrop& table = board.dicGeneratorSpecialDrop.at({slot->x, slot->y});
    const Vector3 at = slot->GetTransform().Position() + vCreateOffset;
    // Without weights there is nothing to roll, and after the result is decided the table is
    // ignored; both cases give a plain chip.
    if (table.totalProb == 0 || game.isGameResult)
        return static_cast<bool>(board.GetNewSimpleChip(slot->x, slot->y, at));

    // The roll falls into the running sum of the weights. With weights 3, 0 and 2, a roll of 2
    // takes the first entry and a roll of 3 the third; an entry of weight 0 is never taken.
    const int r = Random::Rules().Range(0, table.totalProb);
    int sum = 0;
    for (const MapDataDropProbBlock& entry : table.dropBlocks) {
        sum += entry.prob;
        if (r < sum && entry.prob >= 1) {
            // Table colours count from 1 and chip ids from 0. Colour 0 becomes id 0 here, whereas
            // the scripted list treats it as a random draw.
            MakePowerup(std::max(0, entry.chipColor - 1), static_cast<int>(entry.chipType));
            return true;
        }
    }
    // No entry covered the roll, so the cell stays empty and a later step rolls again.
    return false;
}

bool SlotGenerator::GenerateScripted()
{
    const GameMain& game = *GameMain::main;
    BoardManager& board = *BoardManager::main;
    const MapDataDropBlock& entry = board.dicGeneratorDrop.at({slot->x, slot->y}).dropBlocks[generatorDropIndex];
    int colorId = entry.chipColor - 1;
    // Colour 0 asks for a draw from the board's bag. With auto relevance on, the draw also takes
    // account of the moves and the goal counts.
    if (entry.chipColor == 0) {
        if (IngameSettings::IsAutoRelevance()) {
            colorId = board.boardData->GetRandomChip(game.moveCount, board.GetActiveBlockColorInc(),
                                                     game.CountOfEachTargetCountOrigionValue,
                                                     game.countOfEachTargetCount, board.GetSpecialBlock());
        } else {
            IngameSettings::SetIsAutoRelevanceAction(false);
            colorId = board.boardData->GetRandomChip();
        }
    }
    MakePowerup(colorId, static_cast<int>(entry.chipType));
    // Moves on one entry per call. Once the index reaches MaxDropList, Generate turns to plain
    // chips for good, unless the index is set back.
    ++generatorDropIndex;
    return true;
}

void SlotGenerator::MakePowerup(int colorId, int chipType)
{
    BoardManager& board = *BoardManager::main;
    const Vector3 at = slot->GetTransform().Position() + vCreateOffset;
    const Powerup powerup = MapData::ChipTypeToPowerup(static_cast<ChipType>(chipType));
    // A chameleon entry comes out as a simple chip of a freshly drawn colour; the colour passed in
    // is not used.
    if (powerup == Powerup::Chameleon) {
        board.GetNewSimpleChip(slot->x, slot->y, at, board.boardData->GetRandomChip());
        return;
    }
    if (powerup == Powerup::None) {
        board.GetNewSimpleChip(slot->x, slot->y, at, colorId);
        return;
    }
    // AddPowerup is given no start position, so the chip is moved to the spawn point afterwards.
    if (const Ref<Chip> made = board.AddPowerup(slot->x, slot->y, powerup, colorId))
        made->GetTransform().SetPosition(at);
}
