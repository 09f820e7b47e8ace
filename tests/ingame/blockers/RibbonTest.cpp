/*
 * Lays chains of ribbon pieces by hand and checks how knots hold them and how a cut spreads. Hits
 * lower a piece's knot level, and when the last knot of the chain is gone the cut starts at that
 * piece and runs along the next and previous links until every piece has left its cell. The tests
 * step time around the knot and cut durations to catch the states in between.
 */
#include "ingame/blockers/Ribbon.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "match/MatchFixture.h"

namespace {

// No board in play lays ribbons, so each test lays its chain by hand over empty cells at the top of the board, each
// piece linked to the one before it.
class RibbonTest : public MatchFixture {
protected:
    // A knot of 0 means a plain piece; a higher number is the count of hits it takes to untie.
    struct Piece {
        int x;
        int y;
        std::string name;
        int knot = 0;
    };

    RibbonTest()
    {
        for (const char* name : {"Obstacle_Knot_1", "Obstacle_Knot_2", "Obstacle_Knot_3"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    // The pieces must come in chain order, since the links follow the list.
    void LayChain(const std::vector<Piece>& pieces, bool closed)
    {
        std::vector<Ribbon*> laid;
        for (const Piece& piece : pieces) {
            Slot& cell = Cell(piece.x, piece.y);
            const Ref<GameObject> object = Templates::Instantiate("Obstacle_Ribbon");
            object->GetTransform().SetPosition(cell.GetTransform().Position());
            const Ref<Ribbon> ribbon = object->GetComponent<Ribbon>();
            ribbon->slot = &cell;
            ribbon->Initialize(piece.name);
            ribbon->CreateKnot(piece.knot, piece.name);
            cell.SetBlock(ribbon);
            laid.push_back(ribbon.Get());
        }
        // Links are made once all the pieces exist. In a closed chain of four the modulo joins the
        // ends: piece 3 gets piece 0 as its next, and piece 0 gets (0 + 4 - 1) % 4 = 3 as its
        // previous. An open chain leaves those two links unset.
        for (std::size_t i = 0; i < laid.size(); ++i) {
            if (i + 1 < laid.size() || closed)
                laid[i]->nextRibbon = laid[(i + 1) % laid.size()];
            if (i > 0 || closed)
                laid[i]->prevRibbon = laid[(i + laid.size() - 1) % laid.size()];
        }
    }

    Ribbon* At(int x, int y) { return Cell(x, y).GetBlock().As<Ribbon>().Get(); }

    int PiecesLeft(const std::vector<Piece>& pieces)
    {
        int count = 0;
        for (const Piece& piece : pieces)
            count += At(piece.x, piece.y) != nullptr;
        return count;
    }

    // Starts no new event, so repeated calls count as hits in the same one.
    void Hit(int x, int y) { board->BlockCrush(x, y, false, -1, -1); }
};

const std::vector<std::string> kRows{"E E E E", "E E E E", "N1 N2 N3 N4", "N3 N4 N1 N2"};

} // namespace

TEST_F(RibbonTest, TheChainRollsUpOnlyWhenItsLastKnotIsGone)
{
    Start(Level{.rows = kRows});
    const std::vector<Piece> chain{{0, 3, "SR"}, {1, 3, "H", 1}, {2, 3, "H", 3}, {3, 3, "SL"}};
    LayChain(chain, false);
    EXPECT_FALSE(Cell(1, 3).gravity);
    EXPECT_TRUE(At(1, 3)->CanBeCrushedByNearSlot());
    EXPECT_FALSE(At(0, 3)->CanBeCrushedByNearSlot());
    EXPECT_FALSE(At(0, 3)->EnableBoosterHammer());

    // A knot-free piece ignores hits while the chain holds a knot.
    Hit(0, 3);
    // Takes this knot from 1 to 0, but the chain stays whole because the piece beside it still has
    // three levels.
    Hit(1, 3);
    RunSeconds(2.f);
    EXPECT_EQ(PiecesLeft(chain), 4);
    EXPECT_EQ(At(1, 3)->knotLevel, 0);
    EXPECT_TRUE(At(1, 3)->dicKnot.empty());

    // Three hits in one event untie all three levels of the second knot, and the cut starts there.
    level->EventCounter();
    Hit(2, 3);
    Hit(2, 3);
    EXPECT_EQ(At(2, 3)->knotLevel, 1);
    // The level drops at once from 3 to 1, while the knot objects go after their animation,
    // leaving one.
    RunSeconds(Ribbon::kKnotSeconds + 0.05f);
    EXPECT_EQ(At(2, 3)->dicKnot.size(), 1U);
    Hit(2, 3);
    // Stops 0.1 seconds short of the cut, when all four pieces must still stand; the next step
    // ends 0.1 seconds past it.
    RunSeconds(Ribbon::kCutSeconds - 0.1f);
    EXPECT_EQ(PiecesLeft(chain), 4);
    RunSeconds(0.2f);
    EXPECT_EQ(At(2, 3), nullptr);
    RunSeconds(2.f);
    EXPECT_EQ(PiecesLeft(chain), 0);
    for (const Piece& piece : chain)
        EXPECT_TRUE(Cell(piece.x, piece.y).gravity) << piece.x;
    EXPECT_EQ(Goal(CollectBlockType::NormalRed), 10);
}

TEST_F(RibbonTest, AClosedChainCutAtOnePieceRollsBothWaysAndStopsWhereTheRollsMeet)
{
    Start(Level{.rows = kRows});
    // Four pieces around a two by two square, with the single knot on the first.
    const std::vector<Piece> ring{{0, 3, "BR", 1}, {1, 3, "BL"}, {1, 2, "TL"}, {0, 2, "TR"}};
    LayChain(ring, true);
    // One hit unties it, and the rolls leave both ways, through (1, 3) and (0, 2), to meet at (1,
    // 2).
    Hit(0, 3);
    RunSeconds(4.f);
    EXPECT_EQ(PiecesLeft(ring), 0);
}
