/*
 * Checks the points table of the score manager and the floating number that shows a score. In the
 * number tests SetScoreEffect puts an effect under the game effect pool, LastShown finds it there,
 * Digits reads back what it draws, and running the clock past TweenTimeValue sends it back. The
 * effects share that one pool, so a test has to let one rise finish before it looks for the next
 * number.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreEffect.h"
#include "ingame/score/ScoreManager.h"
#include "support/EngineTest.h"

TEST(ScoreUnits, EachEventEarnsItsPoints)
{
    const std::pair<ScoreType, int> rows[] = {
        {ScoreType::None, 0},
        {ScoreType::Match3, 60},
        {ScoreType::ChipCrushByItemBlock, 60},
        {ScoreType::MakeItem2x2, 120},
        {ScoreType::MakeItem3x3, 200},
        {ScoreType::MakeItem4x1, 120},
        {ScoreType::MakeItem5x1, 200},
        {ScoreType::CrushItem3x3, 200},
        {ScoreType::CrushItem4x1, 120},
        {ScoreType::MixItem2x2to5x1, 520},
        {ScoreType::MixItem4x1to4x1, 240},
        {ScoreType::MixItem3x3to3x3, 400},
        {ScoreType::MixItem3x3to5x1, 600},
        {ScoreType::MixItem5x1to5x1, 800},
        {ScoreType::RemainMove, 3000},
        {ScoreType::CollectItem, 4000},
        {ScoreType::Max, 0},
    };
    for (const auto& [type, points] : rows)
        EXPECT_EQ(ScoreManager::ScoreUnitOf(type), points) << static_cast<int>(type);
    EXPECT_EQ(ScoreManager::baseBlockScore, 20);
}

namespace {

class ScoreEffectTest : public EngineTest {
protected:
    ScoreEffectTest() { Scenes::LoadNow("GamePool"); }

    // Inactive children are skipped, since a finished effect is switched off. With several active
    // the last child wins, and with none the result is null, so callers assert before use.
    static ScoreEffect* LastShown()
    {
        ScoreEffect* shown = nullptr;
        for (const Transform* child : GamePools::PoolGameEffect()->GetTransform().Children())
            if (child->GetObject().IsActiveSelf())
                if (ScoreEffect* const effect = child->GetObject().TryGet<ScoreEffect>())
                    shown = effect;
        return shown;
    }

    // Takes the last character of each active digit's sprite name, in array order. Index 0 holds
    // the units, so 345 reads back as "543".
    static std::string Digits(const ScoreEffect& effect)
    {
        std::string shown;
        for (const Ref<SpriteRenderer>& digit : effect.ImageScoresDigit)
            if (digit->GetObject().IsActiveSelf())
                shown += digit->sprite.Name().back();
        return shown;
    }
};

} // namespace

TEST_F(ScoreEffectTest, DrawsTheNumberUnitsFirstAndGoesBackAfterItsRise)
{
    ScoreEffect::SetScoreEffect(345, 10.f, 20.f, 0.f, 2);
    ScoreEffect* const effect = LastShown();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(Digits(*effect), "543");
    EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 1.f);
    // Units stand rightmost.
    EXPECT_GT(effect->ImageScoresDigit[0]->GetTransform().LocalPosition().x,
              effect->ImageScoresDigit[2]->GetTransform().LocalPosition().x);
    RunSeconds(ScoreEffect::TweenTimeValue + 0.05f);
    EXPECT_FALSE(effect->GetObject().IsActiveSelf());
    EXPECT_EQ(GamePools::PoolGameEffect()->SpawnedCount(), 0);
}

TEST_F(ScoreEffectTest, LargeScoresStandLarger)
{
    // 1999 and 2000 stand on either side of the step: the first keeps scale 1, the second already
    // gets 1.4.
    const std::pair<int, float> rows[] = {{1999, 1.f}, {2000, 1.4f}, {123456, 1.4f}};
    for (const auto& [score, scale] : rows) {
        ScoreEffect::SetScoreEffect(score, 0.f, 0.f, 0.f, 0);
        ScoreEffect* const effect = LastShown();
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, scale) << score;
        EXPECT_EQ(Digits(*effect).size(), std::to_string(score).size());
        // Without this wait the previous number would still be active when the next row looks for
        // its own.
        RunSeconds(ScoreEffect::TweenTimeValue + 0.05f);
    }
}
