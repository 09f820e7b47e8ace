#pragma once

#include "board/SlotForChip.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "leveldata/DropDirection.h"
#include "leveldata/Side.h"

#include <array>
#include <vector>

class BlockInterface;
class Chip;
class MapBoardData;
class ParticleSystem;
class RockCandy;
class SlotGravity;
class SpriteRenderer;
template <class T>
class Fields;

// One cell of the live board, on its own object beside its chip holder and its gravity step. It knows its place in the
// grid, its eight neighbours, the walls on its sides, where its chips leave it, the blocker on it, and the layers drawn
// with it (rock candy, jelly, milk, the empty-tile marker). The board builder makes every cell from "SlotEmpty" or
// "SlotEmptyRail"; the board's group object owns the cells and destroys them with the board.
//
// Neighbours and walls are flat arrays indexed by Side, so that the move finder and the gravity step, which look at
// every cell every frame, pay one load for a neighbour.
class Slot final : public Component {
public:
    static constexpr int kSideCount = 9;
    template <class T>
    using PerSide = std::array<T, kSideCount>;

    static void Describe(Fields<Slot>& fields);

    void OnCreate() override;

    // Links the neighbours that the board has at this moment; walls come later and cut links again.
    void Initialize();

    void SetDropDirection(DropDirection dir) { dropDirection = dir; }
    DropDirection DropDir() const { return dropDirection; }
    void SetDropLock(bool locked) { dropLock = locked; }
    bool DropLock() const { return dropLock; }

    // The checkerboard picture: index (x + y) mod 2 of the board's backgrounds.
    void SetSlotBackground(int index);
    void SetPositionByGrid();
    // One row up, moved there; MoveGrid changes the row only.
    void Dig();
    void MoveGrid();

    Ref<Chip> GetChip() const { return slotForChip ? slotForChip->chip : Ref<Chip>{}; }
    // Also writes the chip's colour into the level's chip grid, or -1 for none. Emptying the cell leaves the former
    // chip's own link to it, so that a chip on its way out still knows where it was.
    void SetChip(Ref<Chip> c);
    Ref<BlockInterface> GetBlock() const { return block; }
    void SetBlock(Ref<BlockInterface> b);

    // The neighbour on that side, or empty where there is none or a wall cuts the link.
    Slot* operator[](Side side) const { return nearSlot[static_cast<int>(side)].Get(); }
    bool GetShadow() const;

    // Neighbours seen along the drop direction: DropDown is where chips go, DropUp where they come from.
    Slot* GetNearSlotDropDown() const { return NearAlongDrop(Side::Bottom); }
    Slot* GetNearSlotDropUp() const { return NearAlongDrop(Side::Top); }
    Slot* GetNearSlotDropLeft() const { return NearAlongDrop(Side::Left); }
    Slot* GetNearSlotDropRight() const { return NearAlongDrop(Side::Right); }
    Slot* GetNearSlotDropDownLeft() const { return NearAlongDrop(Side::BottomLeft); }
    Slot* GetNearSlotDropDownRight() const { return NearAlongDrop(Side::BottomRight); }
    // The side chips come from: Top for a cell that drops down.
    Side GetSideSlotHead() const;
    // The straight neighbour that drops into this cell, Top first; it may differ from GetNearSlotDropUp.
    Slot* GetNearSlotDropHead() const;
    // Whether a chip is on its way down the feeding chain above, or the chain is a closed loop.
    bool GetChipShadow() const;
    bool IsExistDropWall() const;

    // A wall cuts the link both ways; a drop wall stops falling across it and leaves the link for matching.
    void SetWall(Side side);
    void SetDropWall(Side side) { dropWallMask[static_cast<int>(side)] = true; }
    bool HasWall(Side side) const { return wallMask[static_cast<int>(side)]; }
    bool HasDropWall(Side side) const { return dropWallMask[static_cast<int>(side)]; }

    // A time of 0 or less pauses until ResumeGravity; a later pause replaces an earlier one.
    void PauseGravity(float time);
    void ResumeGravity();
    Routine WaitPauseGravity(float time);

    void GenerateJellyLayer();
    void PaintJelly(bool decreaseCollect);
    void PaintJellyFirst();
    void GenerateEmptyLayer();
    void EnableEmptyLayer();
    void DisableEmptyLayer();
    void FillMilkTile();
    void FillMilk();
    bool IsEnableContinuousDiagonalFill() const { return fillMilkFrameCount > 0; }

    void GenerateRockCandy(int level);
    void RockCandyCrush();
    void RockCandyFill() {}
    void RockCandyRemove();
    bool IsExistRockCandy() const;

    void DeactiveParticlesInSlot();
    void ActiveParticlesInSlot();
    void ActionSlotEffect();
    void ExchangeClip(Side side);

    // Which empty-tile marker GenerateEmptyLayer makes: 0 none, 1 jelly, 2 blank digging tile, 3 pastry tray.
    static inline int jellyModeTileTestLogicIndex = 0;
    static inline bool isFirstJellyComplete = false;

    Ref<GameObject> objSpecialBlockEffect;
    bool gravity = true;
    bool canBeCrush = true;
    bool canBeControl = true;
    bool isPausingGravity = false;
    bool generator = false;
    bool teleportTarget = false;
    bool isRailRoad = false;
    bool isSafeObs = false;
    Ref<Slot> railNextSlot;
    bool IsControlLock = false;
    float fillingMilkEffectTime = 1.017f;
    Ref<BlockInterface> block;
    bool initialized = false;
    int x = 0;
    int y = 0;
    Ref<RockCandy> rockCandy;
    DropDirection dropDirection = DropDirection::Down;
    bool isFillSweet = false;
    bool IsFilledSweet = false;
    Ref<SpriteRenderer> MilkLayer;
    bool IsPaintedJelly = false;
    Ref<SpriteRenderer> JellyLayer;
    Ref<SpriteRenderer> EmptyLayer;
    std::vector<Side> fillingSide;
    int fillMilkFrameCount = 0;
    PerSide<Ref<Slot>> nearSlot{};
    PerSide<bool> wallMask{};
    PerSide<bool> dropWallMask{};
    Ref<SlotForChip> slotForChip;
    Ref<SlotGravity> slotGravity;
    bool bringDownEndSlot = false;
    Ref<SpriteRenderer> SlotSpriteRenderer;
    float delayPaintJellyTime = 1.4f;
    float jellyEffectSpeed = 1.f;
    bool isInfinityPauseGravity = false;
    std::vector<Ref<ParticleSystem>> listCachedParticleSystem;

    // The level grids that this cell writes its chip and blocker into; set by the board builder.
    MapBoardData* boardData = nullptr;

private:
    // The neighbour on `downSide` of a cell that drops down, turned with this cell's drop direction.
    Slot* NearAlongDrop(Side downSide) const;
    Routine FirstJellyFlight();
    Routine FillMilkSteps(bool isExit);
    Routine MarkFillSweet();
    Ref<GameObject> TakeLayer(std::string_view key);

    bool dropLock = false;
    RoutineHandle pauseTimer;
};
