#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "leveldata/Side.h"

#include <map>

// One cell of yarn: a straight thread stretched between cloth buttons. A button has one to three levels and is hit
// like a blocker; a thread cell cannot be hit at all. When a button loses its last level every thread leaving it
// unravels cell by cell towards the next button, and a button left without threads is removed whole, whatever level
// it has left. The board lays the threads and links each cell to the next along them; each cell owns its own thread
// pictures and button, and its cell owns it until the unravel passes. Yarn counts no goal.
class Yarn final : public BlockInterface {
public:
    static constexpr int kMaxButtonLevel = 3;
    // A thread picture runs from the centre towards its side; its middle lies a quarter of a cell away.
    static constexpr float kThreadOffset = 17.f;
    static constexpr float kEffectZ = -10.f;
    static constexpr float kNextButtonSeconds = 1.f;
    static constexpr float kLastHitEffectSeconds = 1.5f;
    static constexpr float kBreakFinalDelay = 0.5f;
    static constexpr float kAfterUnravelSeconds = 1.f;
    static constexpr float kUnravelStepSeconds = 0.1f;
    static constexpr float kThreadEffectSeconds = 5.f;
    static constexpr float kRemovalDelay = 0.2f;

    static void Describe(Fields<Yarn>& f);

    bool EnableBoosterHammer() const override { return clothButtonLevel > 0; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    // A button loses one level for each hit, with no limit per board event; a thread cell ignores every hit.
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return clothButtonLevel > 0; }

    // The thread picture towards a straight side, once per side.
    void CreateYarn(Side side);
    // The next yarn along the thread on that side; a side is linked once.
    void SetSideYarn(Side side, Yarn* yarn);
    // Shows the button of a level from 1 to 3 and takes that level; other levels are ignored.
    void CreateClothButton(int level);
    void RemoveYarnPath(Side side);
    // Breaks the button at once whatever its level.
    void CrushClothButtonAllLevel();
    // Takes the yarn off its cell and destroys it, once.
    void DestroyBlock();

    int clothButtonLevel = 0;
    std::map<int, Ref<GameObject>> dicClothButton;
    std::map<Side, Ref<Yarn>> dicYarn;
    std::map<Side, Ref<GameObject>> dicYarnImg;

private:
    Routine ButtonRoutine(int removedLevel);
    Routine UnravelRoutine(Side side);
    Routine RemovalRoutine();
    Routine CrushAllRoutine();
    void DestroyButtons();
    void PlayButtonEffect(int level, bool finish, float seconds);
    // Unravels the thread picture towards `side`; false when there is none.
    bool RemoveThreadImage(Side side);
};
