#include "ingame/blockers/CandyFactory.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "match/MatchFixture.h"

namespace {

constexpr int kPurple = 5;

class CandyFactoryTest : public MatchFixture {
protected:
    CandyFactoryTest() { ContentAssistant::main->content["Eff_jam_P"] = Templates::Get("Eff_jam_P"); }

    CandyFactory& Factory() { return *Cell(0, 0).GetBlock().As<CandyFactory>(); }

    // One hit from a board event of its own.
    void Hit()
    {
        level->EventCounter();
        board->BlockCrush(0, 0, false, -1, -1);
    }

    int ChipsOf(int colour)
    {
        int count = 0;
        for (const Ref<Slot>& cell : board->Cells())
            if (const Ref<Chip> chip = cell->GetChip(); chip && chip->id == colour)
                ++count;
        return count;
    }

    // The end-of-turn window in which pending sprays run, to its end.
    void OpenWindow()
    {
        level->StartRoutine(level->DoBombCandyFactory());
        for (int frame = 0; frame < 50 * 10 && !level->completeBombCandyFactory; ++frame)
            RunFrames(1);
    }
};

// A purple jam bottle in the corner of a board laid without the match finder, so that the turned chips stay put.
const std::vector<std::string> kSpread{"N1 N2 N3 N4 N1", "N3 N4 N1 N2 N3", "N2 N1 N4 N3 N2", "O3.6 N3 N2 N1 N4"};

} // namespace

TEST_F(CandyFactoryTest, SpraysThreeChipsAfterThreeHitsOnceTheWindowOpens)
{
    Lay(Level{.rows = kSpread});
    ASSERT_EQ(Factory().needCreateCandyCount, 3);
    EXPECT_FALSE(Cell(0, 0).gravity);

    // Two hits in one event count once; the third event's hit makes the spray pending.
    Hit();
    board->BlockCrush(0, 0, false, -1, -1);
    EXPECT_EQ(Factory().needCreateCandyCount, 2);
    Hit();
    Hit();
    EXPECT_EQ(Factory().needCreateCandyCount, 0);
    EXPECT_FALSE(Factory().completeBombCandyFactory);
    // Hits while it is pending change nothing, and nothing sprays before the window.
    Hit();
    RunSeconds(1.f);
    EXPECT_EQ(ChipsOf(kPurple), 0);

    OpenWindow();
    EXPECT_TRUE(level->completeBombCandyFactory);
    EXPECT_FALSE(level->canBombCandyFactory);
    EXPECT_EQ(ChipsOf(kPurple), 3);
    EXPECT_EQ(Factory().needCreateCandyCount, 3);
    EXPECT_TRUE(Factory().completeBombCandyFactory);
    EXPECT_EQ(level->SpewingCandyFactoryCount, 0);

    // Once the level is decided it takes no more hits.
    level->isGameResult = true;
    Hit();
    EXPECT_EQ(Factory().needCreateCandyCount, 3);
}

TEST_F(CandyFactoryTest, ABoosterSprayTurnsOnlyPlainChipsOfOtherColoursOnOpenCells)
{
    // Two purple chips, two kept safe: of the twelve chips only the four yellow and green ones can turn.
    Lay(Level{.rows = {"N6 N1:SAFE N3 N6", "N2:SAFE N4 N1:SAFE N2:SAFE", "O3.6 N3 N2:SAFE N4"}});
    Factory().SpewCandyByBooster(Booster::BoosterType::CandyPack);
    EXPECT_EQ(Factory().needCreateCandyCount, 0);
    OpenWindow();
    EXPECT_EQ(ChipsOf(kPurple), 6);
    for (const auto& [x, y] : {std::pair{1, 2}, {0, 1}, {2, 1}, {3, 1}, {2, 0}})
        EXPECT_NE(ChipAt(x, y)->id, kPurple) << x << "," << y;
    EXPECT_EQ(Factory().needCreateCandyCount, 3);
}
