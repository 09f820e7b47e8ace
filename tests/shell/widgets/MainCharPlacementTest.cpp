/*
 * Checks that characters shown in windows are borrowed from the shared character pool and given
 * back. MainCharInPopup takes one when its window appears, puts it first among its children and
 * raises it into place; MainCharShow lends one until it is told to hide it. The pool outlasts
 * both, so a character has to leave its holder before the holder is destroyed.
 */
#include "shell/widgets/MainCharPlacement.h"

#include "engine/scene/Pool.h"
#include "engine/ui/RectTransform.h"
#include "ingame/pools/GamePools.h"
#include "support/EngineTest.h"

namespace {

class MainCharPlacementTest : public EngineTest {
protected:
    MainCharPlacementTest()
    {
        // The pool has to be in the scene before a placement asks it for a character, so it is
        // built ahead of each test.
        Build(R"({"base": "CharPool"})");
        RunFrames();
        pool = GamePools::PoolChar();
    }

    Ref<Pool> pool;
};

TEST_F(MainCharPlacementTest, WindowCharacterRisesIntoPlaceAndGoesBackWithTheWindow)
{
    ASSERT_TRUE(pool);
    const Ref<GameObject> window = Build(R"({"components": {"Canvas": {}}, "children": [{"name": "Rosa",
        "components": {"RectTransform": {"anchoredPosition": [0, -40]}, "MainCharInPopup": {"Expression": "HAPPY"}}}]})");
    RunFrames();
    const MainCharInPopup& placement =
        *window->GetTransform().Find("Rosa")->GetObject().GetComponent<MainCharInPopup>();
    ASSERT_TRUE(placement.MainChar);
    GameObject& character = placement.MainChar->GetObject();
    EXPECT_EQ(placement.MainChar->Parent(), &placement.GetTransform());
    EXPECT_EQ(placement.MainChar->SiblingIndex(), 0);
    EXPECT_FALSE(character.IsActiveSelf()) << "hidden below the window until it rises";
    const RectTransform& rect = *placement.GetObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, MainCharInPopup::kRiseFromY);

    RunSeconds(0.25f);
    EXPECT_TRUE(character.IsActiveSelf());
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -40.f);

    // This reference is taken before the window goes, because the placement that leads to the
    // character goes with it.
    const Ref<GameObject> lent{character};
    EXPECT_TRUE(pool->IsSpawned(lent));
    Destroy(window);
    RunFrames();
    EXPECT_FALSE(pool->IsSpawned(lent)) << "returned, not destroyed with the window";
    EXPECT_TRUE(lent);
}

TEST_F(MainCharPlacementTest, ShownCharacterCanBeSentBack)
{
    const Ref<GameObject> holder = Build(R"({"components": {"MainCharShow": {"MainCharNo": 2}}})");
    RunFrames();
    MainCharShow& show = *holder->GetComponent<MainCharShow>();
    ASSERT_TRUE(show.MainChar);
    const Ref<GameObject> lent{show.MainChar->GetObject()};
    EXPECT_TRUE(pool->IsSpawned(lent));
    // The character goes back within the call; no frame is run before the check.
    show.HideMainChar();
    EXPECT_FALSE(pool->IsSpawned(lent));
}

} // namespace
