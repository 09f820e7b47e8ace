/*
 * Checks how idle animations are registered and how a turn chooses the pieces that play. The
 * fixture builds a board with an empty slot group and an AnimationController, and Place hangs
 * blockers of one kind under that group. The tests call PlayAnimation on the queued entries
 * themselves rather than waiting out their times, and each blocker records the number of the turn
 * in which it was picked.
 */
#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/blockers/BlockInterface.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "support/EngineTest.h"

#include <set>

namespace {

// A goal blocker that notes each idle turn it is chosen for.
class PosingBlocker final : public BlockInterface {
public:
    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override {}
    void BlockCrush(int, int) override {}
    bool CanBeCrushedByNearSlot() override { return false; }
    // Stores the turn rather than a bare count, so that being picked twice in one turn can be told
    // from being picked in two turns.
    void PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>) override { turns.push_back(turnNow); }

    // The call that picks a blocker carries no turn number, so the test sets this before each turn
    // and every blocker reads it.
    static inline int turnNow = 0;
    std::vector<int> turns;
};

class IdleAnimationTest : public EngineTest {
protected:
    IdleAnimationTest()
    {
        MatchSeams::startLevel = [](GameMain&) {};
        level = Make<GameMain>();
        board = Make<BoardManager>();
        board->slotGroup = GameObject::Create("Slots");
        controller = Make<AnimationController>();
        RunFrames(1);
    }

    ~IdleAnimationTest() override { MatchSeams::startLevel = {}; }

    // Initialize is not called here; a blocker needs only its type and its place under the slot
    // group to be found.
    std::vector<Ref<PosingBlocker>> Place(IBlockType type, int count) const
    {
        std::vector<Ref<PosingBlocker>> placed;
        for (int i = 0; i < count; ++i) {
            const Ref<GameObject> object = GameObject::Create("Blocker", board->slotGroup->GetTransform());
            placed.push_back(object->AddComponent<PosingBlocker>());
            placed.back()->blockType = type;
        }
        return placed;
    }

    Ref<GameMain> level;
    Ref<BoardManager> board;
    Ref<AnimationController> controller;
};

} // namespace

REGISTER_COMPONENT(PosingBlocker);

TEST_F(IdleAnimationTest, SpecialsKeepTheirOwnLoopsAndGoalsTakeTurns)
{
    for (const IdleAnimationType type :
         {IdleAnimationType::ColorHVBomb, IdleAnimationType::SimpleBomb, IdleAnimationType::SmallCandy,
          IdleAnimationType::Rainbow, IdleAnimationType::Chameleon, IdleAnimationType::BoardLine})
        EXPECT_TRUE(controller->IsRegistedLoopAnimation(type));
    EXPECT_FALSE(controller->IsRegistedLoopAnimation(IdleAnimationType::Crow));

    controller->RegistAnimation(IdleAnimationType::Crow, AnimationController::QueueType::Goal, 1, 0.f, 5);
    controller->RegistAnimation(IdleAnimationType::Pause, AnimationController::QueueType::Goal, 1, 3.f, -1);
    ASSERT_EQ(controller->animationQueueGoal.size(), 2u);
    // The crow was registered with a time of 0 and gets 10.767 s instead, while the pause keeps
    // the 3 s it was given.
    EXPECT_FLOAT_EQ(controller->animationQueueGoal[0].second->time, 10.767f);
    EXPECT_FLOAT_EQ(controller->animationQueueGoal[1].second->time, 3.f);
}

TEST_F(IdleAnimationTest, ATurnPicksFiveDistinctPiecesOrAllOfFewer)
{
    // Eight jails are more than the five a turn may pick, and three crows are fewer, so the two
    // kinds cover both sides of the limit.
    const std::vector<Ref<PosingBlocker>> jails = Place(IBlockType::ChocolateJail, 8);
    const std::vector<Ref<PosingBlocker>> crows = Place(IBlockType::Crow, 3);
    controller->RegistAnimation(IdleAnimationType::ChocolateJail, AnimationController::QueueType::Goal, 2, 0.f, 5);
    controller->RegistAnimation(IdleAnimationType::Crow, AnimationController::QueueType::Goal, 1, 0.f, 5);
    for (int turn = 0; turn < 4; ++turn) {
        PosingBlocker::turnNow = turn;
        for (const AnimationController::Entry& entry : controller->animationQueueGoal)
            controller->PlayAnimation(entry);
    }

    int chosen = 0;
    for (const Ref<PosingBlocker>& jail : jails) {
        // A set drops repeated turn numbers, so it would be smaller than the list if one turn had
        // picked this jail twice.
        chosen += static_cast<int>(jail->turns.size());
        // No jail is chosen twice in one turn.
        EXPECT_EQ(std::set(jail->turns.begin(), jail->turns.end()).size(), jail->turns.size());
    }
    // Four turns of five picks make 20, however they are spread over the eight jails.
    EXPECT_EQ(chosen, 4 * 5);
    for (const Ref<PosingBlocker>& crow : crows)
        EXPECT_EQ(crow->turns.size(), 4u);

    // Once the level is decided, turns go on but nothing plays.
    level->isGameResult = true;
    // Entry 1 is the crow's, the second to be registered. Each crow has 4 turns by now and must
    // not gain a fifth.
    controller->PlayAnimation(controller->animationQueueGoal[1]);
    EXPECT_EQ(crows[0]->turns.size(), 4u);
}
