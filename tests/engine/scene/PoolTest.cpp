/*
 * Checks how a Pool lends objects and takes them back. The fixture registers a Gem template that
 * carries a Probe and builds a pool with one gem prewarmed; the tests then spawn and despawn gems
 * and read the Probe journal to see which hooks ran and in what order. Delayed returns, returns
 * from inside a hook or routine, and destroyed gems are covered as well.
 */
#include "engine/scene/Pool.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Probe.h"

#include <nlohmann/json.hpp>

namespace {

class PoolTest : public ProbeTest {
protected:
    PoolTest()
    {
        // The template must be known before the pool is built, because the pool's content refers
        // to it as "@Gem".
        Templates::Add(R"({"Gem": {"components": {"Probe": {"number": 7}}}})"_json);
        Build(R"({"components": {"Pool": {"name": "Gems", "templates": [{"template": "@Gem", "prewarm": 1}]}}})");
        pool = Pool::Named("Gems");
    }

    Ref<Pool> pool;
};

Routine ReturnItself(Ref<Pool> pool, Ref<GameObject> gem)
{
    co_await NextFrame{};
    // Despawning disables the gem that runs this routine. The current step still finishes, so
    // "still" is noted, but the routine does not get past its next wait.
    pool->Despawn(gem);
    Probe::Note("still " + gem->Name());
    co_await NextFrame{};
    Probe::Note("never");
}

TEST_F(PoolTest, HooksRunAtOnceOnEachUseAndNotAtPrewarm)
{
    // The pool is already prewarmed here, yet no hook has run; the create hook comes with the
    // first Spawn.
    EXPECT_EQ(Probe::Take(), "");
    const auto gem = pool->Spawn("Gem", {3, 4});
    EXPECT_EQ(Probe::Take(), "Gem.create Gem.enable Gem.taken");
    EXPECT_EQ(gem->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(gem->GetTransform().Position(), Vector3(3, 4));

    // The gem is moved out of the pool's hierarchy to show that Despawn puts it back under the
    // pool.
    gem->GetTransform().SetParent({});
    pool->Despawn(gem);
    EXPECT_EQ(Probe::Take(), "Gem.returned Gem.disable");
    EXPECT_EQ(gem->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(gem->GetComponent<Probe>()->number, 7);

    // The same gem comes back, so its create hook does not run again.
    EXPECT_EQ(pool->Spawn("Gem"), gem);
    EXPECT_EQ(Probe::Take(), "Gem.enable Gem.taken");
}

TEST_F(PoolTest, ASecondReturnDoesNothing)
{
    const auto gem = pool->Spawn("Gem");
    // The hook returns the gem again while its first return is still under way, and the call below
    // does so once it is over.
    gem->GetComponent<Probe>()->on["returned"] = [this, gem] { pool->Despawn(gem); };
    pool->Despawn(gem);
    Probe::Take();
    pool->Despawn(gem);
    EXPECT_EQ(Probe::Take(), "");
    // Had the gem been stored twice, both calls would hand out the same object.
    EXPECT_NE(pool->Spawn("Gem"), pool->Spawn("Gem"));
}

TEST_F(PoolTest, AReturnCancelsThePendingDelayedOne)
{
    const auto gem = pool->Spawn("Gem");
    pool->Despawn(gem, 0.1f);
    pool->Despawn(gem);
    ASSERT_EQ(pool->Spawn("Gem"), gem);
    pool->Despawn(gem, 0.5f);
    // After 0.48 seconds the first return, due at 0.1, would long have taken the gem away. The
    // second is due one frame later, at 0.5.
    RunSeconds(0.48f);
    EXPECT_TRUE(pool->IsSpawned(gem));
    RunFrames();
    EXPECT_FALSE(pool->IsSpawned(gem));
}

TEST_F(PoolTest, AnObjectMayBePooledByItsOwnRoutine)
{
    const auto gem = pool->Spawn("Gem");
    gem->GetComponent<Probe>()->StartRoutine(ReturnItself(pool, gem));
    RunFrames(3);
    EXPECT_THAT(Probe::Take(), testing::EndsWith("Gem.returned Gem.disable still Gem"));
}

TEST_F(PoolTest, ItSurvivesDestroyedObjectsAndUnknownNames)
{
    const auto lent = pool->Spawn("Gem");
    const auto resting = pool->Spawn("Gem");
    // This return falls due after one frame, when its gem is already destroyed, and must then be
    // dropped.
    pool->Despawn(lent, 0.02f);
    pool->Despawn(resting);
    DestroyNow(lent);
    DestroyNow(resting);
    RunFrames(2);
    // The resting gem was destroyed inside the pool, so Spawn has to pass over the dead entry and
    // still give a live object.
    EXPECT_TRUE(pool->Spawn("Gem"));
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_FALSE(pool->Spawn(""));

    DestroyNow(pool->GetObject());
    EXPECT_FALSE(Pool::Named("Gems"));
}

} // namespace
