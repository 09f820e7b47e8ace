#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "leveldata/CollectBlockType.h"
#include "leveldata/Side.h"

// A block of earth on a digging board, one to three layers deep, dug one layer per board event by a crush of its
// cell or a match beside it. Its kind says what the last layer frees: nothing, a candy or a treasure that flies to its
// goal, an area bomb, a column blast, or five extra moves. Its template sets the kind and the start level; the cell is
// freed when the last layer goes, and the block's picture lingers two seconds while its animation ends.
class Dig final : public BlockInterface {
public:
    static void Describe(Fields<Dig>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }

    // The sound of a hit, by the layers left.
    void PlayCrushSound(IBlockType type) const;
    // One cell of a bomb's blast; cells outside the board are skipped.
    void SlotClushDig(int x, int y, int id, bool isPaintJelly);
    // The side that (x, y) read as a vector points to most; a tie is decided at random.
    static Side FindRollingDirection(int x, int y);

    static constexpr float kCollectShowSeconds = 0.5f;
    static constexpr float kLingerSeconds = 2.f;
    static constexpr float kAreaEffectSeconds = 1.f;
    static constexpr float kColumnEffectSeconds = 1.2f;
    static constexpr int kBonusMoves = 5;

    Ref<Animator> changeAnimator;

private:
    Routine Remove();
    Routine FlyToGoal(Ref<GameObject> collect, CollectBlockType goal);
    void BlastArea();
    void BlastColumn();
    void GiveMoves();
};
