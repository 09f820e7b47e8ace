#include "board/BoardFixture.h"
#include "engine/animation/Animator.h"
#include "engine/resources/Resources.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/animation/AnimationDecorations.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

namespace {

using BoardDecorations = BoardFixture;

template <class T>
int CountUnder(const GameObject& root)
{
    return static_cast<int>(root.GetComponentsInChildren<T>(true).size());
}

// Every shipped level is built as the game builds it, and each of its board decorations must carry its idle piece:
// a decoration made without one is never found by the controller's turns and never starts still.
TEST_F(BoardDecorations, EveryShippedDecorationCarriesItsIdlePieceAndTheGingermenWaveInTurns)
{
    const auto table = [](const std::string& name) {
        return nlohmann::json::parse(
            Cipher::DecryptText(Resources::ReadText("Table/" + name).value(), Settings::kDefaultTableKey).value());
    };
    MapData::ReceiveServerGameDataB(table("LevelDataB"));
    MapData::ReceiveServerMapDataB(table("MapDataB"));
    const Ref<AnimationController> controller = Make<AnimationController>();

    std::map<std::string, int> seen;
    int figureLevel = -1;
    for (const auto& [gid, record] : MapData::dicServerGameData()) {
        SCOPED_TRACE(testing::Message() << "level " << gid);
        MapData::main = std::make_shared<MapData>(gid);
        board->StartBoard();
        board->DrawBoardOutline();
        const GameObject& cells = *board->slotGroup;

        const int outline = static_cast<int>(board->BoardOutlineGroup->GetTransform().ChildCount());
        EXPECT_GT(outline, 0);
        EXPECT_EQ(CountUnder<AnimationBoardLine>(cells), outline);

        const int figures = static_cast<int>(board->ObjRescueGingerMan.size());
        EXPECT_EQ(CountUnder<AnimationGingermanUnderTile>(cells), figures);
        if (figures > 0 && figureLevel < 0)
            figureLevel = gid;

        int milk = 0;
        for (const Ref<Slot>& cell : board->Cells())
            milk += cell->MilkLayer ? 1 : 0;
        EXPECT_EQ(CountUnder<AnimationMilk>(cells), milk);

        seen["line"] += outline;
        seen["figure"] += figures;
        seen["milk"] += milk;
        seen["entry"] += CountUnder<AnimationBringdownEntry>(cells);
        seen["exit"] += CountUnder<AnimationBringdownExit>(cells);
        if (board->objToffeewayGateEnter)
            EXPECT_FALSE(board->objToffeewayGateEnter->GetComponent<AnimationToffeewayExit>())
                << "the road's entry is no exit";
    }
    for (const auto& [kind, count] : seen)
        EXPECT_GT(count, 0) << "no shipped level shows a " << kind;
    // Rail portals and the exits of roads that go on to a next board are rarer; their templates carry the pieces.
    EXPECT_TRUE(ContentAssistant::main->GetItem("EffPotalG")->GetComponent<AnimationRailPortal>());
    EXPECT_TRUE(ContentAssistant::main->GetItem("ToffeewayGateExit")->GetComponent<AnimationToffeewayExit>());
    EXPECT_FALSE(ContentAssistant::main->GetItem("ToffeewayGate")->GetComponent<AnimationToffeewayExit>());

    // A level with gingermen under tiles: they rest still, and a goal turn waves up to five of them, one after the
    // other; one already turned by its rescue ignores the turn.
    ASSERT_GE(figureLevel, 0);
    MapData::main = std::make_shared<MapData>(figureLevel);
    board->StartBoard();
    board->rescueGingerManGroup->SetActive(true);
    RunFrames(1);
    std::vector<Ref<Animator>> figures;
    for (const auto& [place, figure] : board->ObjRescueGingerMan) {
        figures.push_back(figure->GetComponent<Animator>());
        ASSERT_TRUE(figures.back());
        EXPECT_EQ(figures.back()->CurrentState(), AnimationController::NoAnimationName);
    }
    controller->RegistAnimation(IdleAnimationType::GingermanUnderTile, AnimationController::QueueType::Goal, 2, 0.f,
                                static_cast<int>(figures.size()));
    const AnimationController::Entry turn = controller->animationQueueGoal.back();
    const auto waving = [&figures] {
        return std::ranges::count_if(figures, [](const Ref<Animator>& figure) { return figure->IsInState("Wave"); });
    };
    controller->PlayAnimation(turn);
    RunSeconds(AnimationController::AnimationTerm * 1.5f);
    EXPECT_EQ(waving(), 1) << "the starts are staggered by the shared count";
    RunSeconds(AnimationController::AnimationTerm * static_cast<float>(2 * figures.size()));
    EXPECT_GE(waving(), 1);
    RunSeconds(2.f);
    EXPECT_EQ(waving(), 0) << "a wave ends at rest";

    figures.front()->SetTrigger("Rotation");
    RunFrames(1);
    ASSERT_EQ(figures.front()->CurrentState(), "Rotation_90");
    turn.second->aniCount = 0;
    controller->PlayAnimation(turn);
    RunSeconds(AnimationController::AnimationTerm * static_cast<float>(2 * figures.size() + 1));
    EXPECT_EQ(figures.front()->CurrentState(), "Rotation_90");
    EXPECT_TRUE(TakeExceptions().empty());
}

} // namespace
