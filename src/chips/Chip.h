#pragma once

#include "engine/core/Math.h"
#include "ingame/animation/AnimationObject.h"
#include "leveldata/ChipType.h"
#include "leveldata/Powerup.h"
#include "leveldata/Side.h"

#include <array>
#include <string_view>
#include <vector>

class MagicalCrow;
class Slot;
class SlotForChip;

// What a plain chip is besides its colour.
enum class SimpleChipSubType { None, Chameleon };

// The diagonal way of a swap.
enum class SwapDiagonalType { None, Right, Left };

// Every piece that sits in a cell and can fall, be swapped, match or explode. A chip is a pooled object of the pool
// "Blocks": taken, placed on a cell by a factory or a generator, falling to its cell by itself, and returned, never
// destroyed. While it falls it counts in GameMain::gravity, and while its destroy routine runs in GameMain::matching,
// so that the match engine knows when the board is calm. Its holder (SlotForChip) and it point at each other.
//
// The kinds override the few virtual steps below; the rest is shared.
class Chip : public AnimationObject {
public:
    static constexpr float velocityLimit = 1000.f;
    static const std::array<Color, 6> colors;
    static constexpr Vector3 dropScale{1.05f, 1.2f, 1.f};
    static constexpr Vector3 baseScale{1.1f, 1.1f, 1.f};
    static constexpr std::string_view idleAnimationName = "Idle";
    static constexpr std::string_view EndOfClickAnimationMethodName = "EndOfClickAnimation";

    static void Describe(Fields<Chip>& fields);

    // The hint value of a chip with this powerId: what a swap of it is worth to the hint search.
    static int GetPotential(int i);

    void OnCreate() override;
    void OnTakenFromPool() override;
    void OnReturnedToPool() override;
    void OnFrame() override;

    virtual bool CanBeCrushedByNearSlot() const { return false; }
    virtual void ShowCreateEffect();
    // Whether it stands anywhere but on its cell.
    virtual bool IsMoving() const;
    virtual bool IsMatchable() const;
    virtual void OnClick();
    virtual void SelfExploded();
    virtual Routine DestroyFakeChipFunction();
    virtual Routine DestroyChipFunction();

    bool IsMatching() const { return isMatching; }
    // Each true raises GameMain::matching, each false lowers it, never below 0.
    void SetIsMatching(bool v);
    bool IsMuteki() const { return isMuteki; }
    bool IsSpecialClipHide() const { return isSpecialClipHide; }
    void SetMutekiTime(float sec);
    bool StopBounceEffect();
    void SetBoundEffect();

    void EndOfClickAnimation() { isPlayingClickAnimation = false; }
    void Swap(Side side);
    void CommonCrush(bool enableCollect);
    void CombineBomb(int toX, int toY);
    void DestroyChip(int fromCrushId, Side crushDir, bool ignoreBlockCrush, bool isFake);
    void DestroyChip(float delayTime, bool showScoreEffect);
    void SilenceDestroyChip(int /*fromCrushId*/, Side /*crushDir*/, bool /*ignoreBlockCrush*/) {}
    void HideChip(bool enableCollect);
    void HideChipNotRemove(bool enableCollect);
    void ParentRemove();
    int GetPotential() const { return GetPotential(powerId); }

    // Hint animations: each runs until GameMain::eventCount moves on from the value it was given.
    Routine Flashing(int eventCount);
    Routine LookAtMe(int eventCount);
    Routine CloseToYou(int eventCount, Vector3 dir);

    // The cell this chip belongs to, or null.
    Slot* Cell() const;

    float acceleration = 2000.f;
    Ref<Animator> aniController;
    Ref<GameObject> baseBlockAnimatedObject;
    bool canMove = true;
    ChipType chipType = ChipType::None;
    bool destroing = false;
    bool destroyable = true;
    int id = -1;
    Vector3 impulse;
    Vector3 impulsParent{0.f, 0.f, -1.f};
    bool isBouncePlaying = false;
    bool isCandyMix = false;
    bool isCombineBomb = false;
    bool isLockOnCrowMove = false;
    bool isMatching = false;
    bool isMuteki = false;
    bool isPlayingClickAnimation = false;
    bool isWaitCreateEffect = false;
    Vector3 lastPosition;
    bool move = false;
    int movementID = 0;
    Vector3 moveVector;
    float mutekiDurationTime = 0.f;
    float mutekiSetTime = 0.f;
    Ref<SlotForChip> parentSlot;
    int powerId = 0;
    Vector3 startPosition;
    SwapDiagonalType swapDirection = SwapDiagonalType::None;
    Ref<MagicalCrow> targetAttakMagicCrow;
    float velocity = 0.f;
    // The cell gravity last handed this chip to, and the cells it slid out of since something else put it in a cell.
    // A chip never slides out of one cell twice in that time: where drop directions meet, a slide can lead back to
    // where it began, and the chip would go round for ever.
    Ref<Slot> gravityCell;
    std::vector<Ref<Slot>> slidOutOf;
    Vector3 zVector;
    bool isSpecialClipHide = false;

protected:
    // Whether the pool "Blocks" lent this chip out; the only kind of chip that goes back there.
    bool IsFromBlocksPool() const;
    void ReturnToBlocksPool();

private:
    void RunDrop();
    bool RunPush(float dt);
    void Land();
    Routine BounceEnd();
    Routine CombineFlight(Vector3 target);
    Routine DelayedDestroy(float delayTime, bool showScoreEffect);
};
