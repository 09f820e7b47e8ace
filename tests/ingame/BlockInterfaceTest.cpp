/*
 * Checks what blockers get from their shared base, through a minimal subclass that counts accepted
 * hits. The fixture replaces the level start with an empty function and makes a GameMain, whose
 * EventCounter call separates one board event from the next. A blocker must be initialized before
 * it is hit, because that is when it notes the event it was made in. The last test goes through
 * templates and a pool instead, and follows a crush effect from its prewarmed copy to its despawn.
 */
#include "ingame/blockers/BlockInterface.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

// The least kind: it counts the hits that the shared rule lets through.
class CountingBlocker final : public BlockInterface {
public:
    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    // Noting the current event here makes it count as already used, so a crush that arrives before
    // the next EventCounter is refused.
    void Initialize() override { RememberEvent(); }
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override
    {
        if (AcceptHit())
            ++hits;
    }
    bool CanBeCrushedByNearSlot() override { return true; }

    int hits = 0;
};

class BlockInterfaceTest : public EngineTest {
protected:
    BlockInterfaceTest()
    {
        // The seam is static and would outlive the test, so the destructor empties it again.
        MatchSeams::startLevel = [](GameMain&) {};
        level = Make<GameMain>();
        RunFrames(1);
    }

    ~BlockInterfaceTest() override { MatchSeams::startLevel = {}; }

    Ref<CountingBlocker> MakeBlocker()
    {
        const Ref<CountingBlocker> blocker = Make<CountingBlocker>();
        blocker->Initialize();
        return blocker;
    }

    Ref<GameMain> level;
};

} // namespace

REGISTER_COMPONENT(CountingBlocker);

TEST_F(BlockInterfaceTest, TakesOneHitForEachBoardEventAndNoneInTheEventThatMadeIt)
{
    const Ref<CountingBlocker> blocker = MakeBlocker();
    blocker->BlockCrush(-1, -1);
    EXPECT_EQ(blocker->hits, 0);

    level->EventCounter();
    // Its own cell and its chip, or two blasts: one event, one hit.
    blocker->BlockCrush(2, -1);
    // Traced: the crush before this one raises hits from 0 to 1, and this one is refused because
    // the event has not changed.
    blocker->BlockCrush(-1, -1);
    EXPECT_EQ(blocker->hits, 1);

    level->EventCounter();
    blocker->BlockCrush(-1, -1);
    EXPECT_EQ(blocker->hits, 2);
}

TEST_F(BlockInterfaceTest, DelayedCrushMarksItGoingAndAPoolResetsIt)
{
    const Ref<CountingBlocker> blocker = MakeBlocker();
    blocker->Crush();
    // Stops 0.05 s short of the delay; the next run of 0.1 s ends 0.05 s past it, so the flag must
    // change between the two.
    RunSeconds(GameMain::BlockDropDelayTime - 0.05f);
    EXPECT_FALSE(blocker->destroying);
    RunSeconds(0.1f);
    EXPECT_TRUE(blocker->destroying);
    // Crushing neither takes it off the board nor destroys it: its kind does both.
    EXPECT_TRUE(blocker);
    blocker->OnReturnedToPool();
    EXPECT_FALSE(blocker->destroying);
}

TEST_F(BlockInterfaceTest, EachBlockerPrewarmsOneCopyOfItsCrushEffect)
{
    Templates::Add(nlohmann::json::parse(R"({
        "TestCrunch": {"components": {"SpriteRenderer": {}}},
        "TestBlocker": {"components": {"CountingBlocker": {"blockType": 9, "level": 1,
                                                           "PrefabCrushPoolObject": "@TestCrunch"}}}})"));
    // The pool stands before any blocker is built, so each has somewhere to put its copy. Two
    // blockers naming the same effect must leave two children here, not one shared copy.
    const Ref<GameObject> playing = Build(R"({"name": "GamePlaying", "components": {"Pool": {}}})");
    const Ref<Pool> pool = playing->GetComponent<Pool>();
    const Ref<GameObject> first = Templates::Instantiate("TestBlocker");
    Templates::Instantiate("TestBlocker");
    EXPECT_EQ(first->GetComponent<CountingBlocker>()->blockType, IBlockType::Crunky_HP1);
    EXPECT_EQ(playing->GetTransform().ChildCount(), 2);

    const Ref<GameObject> crunch = first->GetComponent<CountingBlocker>()->GetCrushPoolObject();
    ASSERT_TRUE(crunch);
    EXPECT_EQ(crunch->Name(), "TestCrunch");
    first->GetComponent<CountingBlocker>()->DespawnCrushPoolObject(crunch, 0.5f);
    // The despawn was asked for after 0.5 s, so by 0.55 s the pool must have the effect back.
    RunSeconds(0.55f);
    EXPECT_FALSE(pool->IsSpawned(crunch));
}
