/*
 * Plays the board's opening and draws the outline around its cells. AnimateBoardStart grows the
 * cells shell by shell, waits for the last one, then calls DrawBoardOutline and reports completion
 * to GameMain. The outline is worked out on lattice points, the corners where up to four cells
 * meet: GetOutlineType picks a piece for each point, OpenOutlineAtGates swaps some of them at
 * gates, and OutlinePiecePosition places them. The pieces hang under BoardOutlineGroup, which the
 * fade methods tint, so fading does nothing until an outline has been drawn.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentNode.h"
#include "engine/tween/Tweens.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

namespace {

constexpr float kHudLead = 0.2f;
constexpr float kCellGrowSeconds = 0.3f;
// Cells of one shell start this far apart; each shell starts a little before the last one has ended.
constexpr float kCellStagger = 0.06f;
// A divisor, not a time: dividing the last shell's span by it moves the next start back by two
// thirds of that span. It has to stay negative for shells to overlap.
constexpr float kShellOverlap = -1.5f;
constexpr float kShellLead = -0.006f;
constexpr float kOutlineFadeSeconds = 0.42f;

// With no map loaded the goal falls back to Score, which takes neither the Toffeeway nor the
// Digging branch in DrawBoardOutline.
GoalTarget LevelGoal()
{
    return MapData::main ? MapData::main->target : GoalTarget::Score;
}

// Replaces the whole colour, so a tint set on a piece elsewhere is lost to white; only the alpha
// varies.
void TintOutline(const Ref<GameObject>& group, float alpha)
{
    if (!group)
        return;
    for (const Ref<SpriteRenderer>& sprite : group->GetComponentsInChildren<SpriteRenderer>(true))
        sprite->SetColor({1.f, 1.f, 1.f, alpha});
}

} // namespace

Routine BoardManager::AnimateBoardStart()
{
    if (GameMain::main)
        GameMain::main->isPlaying = false;
    float delay = 0.f;
    float sub = 0.f;
    co_await NextFrame{};

    if (CPanelGameUI* display = CPanelGameUI::Instance()) {
        if (display->varPortrait)
            display->varPortrait->ShowUIMainTween();
        if (display->ObjOptionButton)
            display->ObjOptionButton->SetActive(true);
    }
    co_await Seconds(kHudLead);

    const AudioSource incoming = SoundSFX::Play(SFXIndex::BoardIncomingEffect);
    const int top = MapData::MaxHeight - 1;
    // Shell i is column i and row top - i, joined at their shared corner cell, so the board grows
    // out of its top left corner. Positions without a cell are skipped by AnimateSlotStart but
    // still use up their stagger.
    for (int i = 0; i < MapData::MaxWidth; ++i) {
        // For i = 2 the previous corner started at 0.06 and sub was 0.06, which gives 0.06 - 0.04
        // - 0.012 = 0.008; that shell's own corner then follows at 0.128. The clamp is needed at i
        // = 1, where the sum is -0.006.
        delay = std::max(0.f, delay + sub / kShellOverlap + static_cast<float>(i) * kShellLead);
        sub = 0.f;
        for (int j = 0; j < i; ++j) {
            AnimateSlotStart(GetSlot(j, top - i), delay + sub);
            AnimateSlotStart(GetSlot(i, top - j), delay + sub);
            sub += kCellStagger;
        }
        delay += sub;
        AnimateSlotStart(GetSlot(i, top - i), delay);
    }
    // The delay now belongs to the last corner cell, the latest start of all, so one more growth
    // time covers every cell.
    co_await UnscaledSeconds(delay + kCellGrowSeconds);

    if (incoming.IsPlaying())
        incoming.Stop();
    IsPlayingBoardCreateAnimation = false;
    DrawBoardOutline();
    if (rescueGingerManGroup)
        rescueGingerManGroup->SetActive(true);
    if (GameMain::main)
        GameMain::main->OnBoardAnimationCompleted();
}

void BoardManager::AnimateSlotStart(Slot* s, float delay)
{
    if (!s)
        return;
    const Ref<Slot> cell = s;
    // The tween finishes long after this call returns, so the callback holds a Ref and tests it
    // again instead of relying on the raw pointer.
    Tweens::ScaleTo(s, 1.f, kCellGrowSeconds).SetDelay(delay).OnComplete(cell, [cell] {
        if (cell)
            cell->ActiveParticlesInSlot();
    });
}

BoardOutlineType BoardManager::GetOutlineType(int x, int y) const
{
    // Points on the rim ask about cells outside the board; the bounds test comes first so that
    // those count as absent and never reach the lookup.
    const auto present = [this](int cx, int cy) {
        return cx >= 0 && cx < MapData::MaxWidth && cy >= 0 && cy < MapData::MaxHeight && boardData &&
               boardData->GetSlot(cx, cy);
    };
    // Point (x, y) is the lower left corner of cell (x, y). The bits stand for the cells around
    // it: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
    const int mask = (present(x - 1, y) ? 1 : 0) | (present(x, y) ? 2 : 0) | (present(x - 1, y - 1) ? 4 : 0) |
                     (present(x, y - 1) ? 8 : 0);
    // One cell alone gives an outer, rounded corner: mask 8 has only the lower right cell, and the
    // point is that cell's top left corner. Three cells give an inner corner, two neighbours a
    // straight edge, two diagonal cells a double corner. Masks 0 and 15 have no border through the
    // point and fall to Null.
    switch (mask) {
    case 8: return BoardOutlineType::RoundLT;
    case 4: return BoardOutlineType::RoundRT;
    case 2: return BoardOutlineType::RoundLB;
    case 1: return BoardOutlineType::RoundRB;
    case 7: return BoardOutlineType::LT;
    case 11: return BoardOutlineType::RT;
    case 13: return BoardOutlineType::LB;
    case 14: return BoardOutlineType::RB;
    case 12: return BoardOutlineType::HT;
    case 3: return BoardOutlineType::HB;
    case 10: return BoardOutlineType::VL;
    case 5: return BoardOutlineType::VR;
    case 6: return BoardOutlineType::LT_RB;
    case 9: return BoardOutlineType::RT_LB;
    default: return BoardOutlineType::Null;
    }
}

// Turns the rounded corners beside a gate into straight pieces, so that the outline runs on past
// the gate cell instead of closing around it. It reads boardData unchecked; DrawBoardOutline has
// tested it before calling.
void BoardManager::OpenOutlineAtGates(Grid<BoardOutlineType>& types) const
{
    const MapBoardData& board = *boardData;
    // The piece changes only if it is the expected corner. Where the gate cell has a neighbour
    // along the rim, the point holds another type and stays as it is.
    const auto open = [&types](int px, int py, BoardOutlineType from, BoardOutlineType to) {
        if (types.Contains(px, py) && types(px, py) == from)
            types(px, py) = to;
    };
    const auto openGate = [&](int gx, int gy) {
        if (gx < 0 || gy < 0)
            return;
        // The rows are tested before the columns, so a gate in a corner cell of the board opens
        // upwards or downwards, not sideways.
        if (gy == board.height - 1) {
            open(gx + 1, gy + 1, BoardOutlineType::RoundRT, BoardOutlineType::VR);
            open(gx, gy + 1, BoardOutlineType::RoundLT, BoardOutlineType::VL);
        } else if (gy == 0) {
            open(gx + 1, 0, BoardOutlineType::RoundRB, BoardOutlineType::VR);
            open(gx, 0, BoardOutlineType::RoundLB, BoardOutlineType::VL);
        } else if (gx == 0) {
            open(0, gy + 1, BoardOutlineType::RoundLT, BoardOutlineType::HT);
            open(0, gy, BoardOutlineType::RoundLB, BoardOutlineType::HB);
        } else if (gx == board.width - 1) {
            open(gx + 1, gy + 1, BoardOutlineType::RoundRT, BoardOutlineType::HT);
            open(gx + 1, gy, BoardOutlineType::RoundRB, BoardOutlineType::HB);
        }
    };
    openGate(board.gateEnterX, board.gateEnterY);
    // The exit stays closed on the last sub-map: with three of them, index 2 satisfies 2 >= 2.
    // With no map loaded the exit is opened.
    const bool lastSubMap = MapData::main && CurrentMapIndex >= MapData::main->SubMapCount() - 1;
    if (!lastSubMap)
        openGate(board.gateExitX, board.gateExitY);
}

// The anchor is one of the four cells around the point, and the offset shifts the piece from there
// towards the point. LT and RoundLT both use the lower right cell and move left and up, although
// for LT that cell is the absent one; the anchor is a position, not a cell that must exist.
Vector3 BoardManager::OutlinePiecePosition(BoardOutlineType type, int x, int y)
{
    const float r = outlineRectObjectOffset;
    const float q = outlineRoundObjectOffset;
    const float hx = outlineStraightHOffsetX;
    const float hy = outlineStraightHOffsetY;
    const float vx = outlineStraightVOffsetX;
    const float vy = outlineStraightVOffsetY;
    switch (type) {
    case BoardOutlineType::LT: return GetSlotPosition(x, y - 1) + Vector3{-r, r};
    case BoardOutlineType::RoundLT: return GetSlotPosition(x, y - 1) + Vector3{-q, q};
    case BoardOutlineType::RT: return GetSlotPosition(x - 1, y - 1) + Vector3{r, r};
    case BoardOutlineType::RoundRT: return GetSlotPosition(x - 1, y - 1) + Vector3{q, q};
    case BoardOutlineType::LB:
    case BoardOutlineType::RT_LB: return GetSlotPosition(x, y) + Vector3{-r, -r};
    case BoardOutlineType::RoundLB: return GetSlotPosition(x, y) + Vector3{-q, -q};
    case BoardOutlineType::RB:
    case BoardOutlineType::LT_RB: return GetSlotPosition(x - 1, y) + Vector3{r, -r};
    case BoardOutlineType::RoundRB: return GetSlotPosition(x - 1, y) + Vector3{q, -q};
    case BoardOutlineType::HT: return GetSlotPosition(x, y - 1) + Vector3{-hx, hy};
    case BoardOutlineType::HB: return GetSlotPosition(x, y) + Vector3{-hx, -hy};
    case BoardOutlineType::VL: return GetSlotPosition(x, y) + Vector3{-vx, -vy};
    case BoardOutlineType::VR: return GetSlotPosition(x - 1, y) + Vector3{vx, -vy};
    default: return GetSlotPosition(x, y);
    }
}

void BoardManager::DrawBoardOutline()
{
    if (BoardOutlineGroup)
        DestroyNow(BoardOutlineGroup);
    if (!slotGroup || !boardData)
        return;
    BoardOutlineGroup = GameObject::Create("outline", slotGroup->GetTransform());
    BoardOutlineGroup->GetTransform().SetLocalPosition({});

    const MapBoardData& board = *boardData;
    // Corners outnumber cells by one in each direction: a board 9 cells wide has 10 columns of
    // points.
    Grid<BoardOutlineType> types(board.width + 1, board.height + 1, BoardOutlineType::Null);
    for (int x = 0; x <= board.width; ++x)
        for (int y = 0; y <= board.height; ++y)
            types(x, y) = GetOutlineType(x, y);
    if (LevelGoal() == GoalTarget::Toffeeway)
        OpenOutlineAtGates(types);

    const bool digging = LevelGoal() == GoalTarget::Digging;
    for (int x = 0; x <= board.width; ++x) {
        for (int y = 0; y <= board.height; ++y) {
            BoardOutlineType type = types(x, y);
            if (type == BoardOutlineType::Null)
                continue;
            // Taken before the type is changed below, because OutlinePiecePosition has no case for
            // the edge types and would return the bare cell position for them.
            const Vector3 position = OutlinePiecePosition(type, x, y);
            if (digging) {
                switch (type) {
                case BoardOutlineType::RoundLT: type = BoardOutlineType::LT_Edge; break;
                case BoardOutlineType::RoundRT: type = BoardOutlineType::RT_Edge; break;
                case BoardOutlineType::RoundLB: type = BoardOutlineType::LB_Edge; break;
                case BoardOutlineType::RoundRB: type = BoardOutlineType::RB_Edge; break;
                default: break;
                }
            }
            // The enum's numeric value is the index into PrefabBoardOutlines, so the order of that
            // list has to follow the enum.
            const auto index = static_cast<std::size_t>(type);
            if (index >= PrefabBoardOutlines.size() || !PrefabBoardOutlines[index])
                throw ContentError("BoardManager: no outline template for piece " + std::to_string(index) +
                                   " in PrefabBoardOutlines");
            const Ref<GameObject> piece = Instantiate(PrefabBoardOutlines[index], BoardOutlineGroup->GetTransform());
            piece->GetTransform().SetPosition(position);
            if (digging)
                for (const Ref<SpriteRenderer>& sprite : piece->GetComponentsInChildren<SpriteRenderer>(true))
                    sprite->sortingOrder = 0;
        }
    }
}

void BoardManager::FadeBoardOutline(bool isFadeIn)
{
    // A fade still running would keep writing its own alpha each frame and fight the new one.
    outlineFade.Stop();
    outlineFade = StartRoutine(ProcessFadeBoardOutline(isFadeIn));
}

Routine BoardManager::ProcessFadeBoardOutline(bool isFadeIn)
{
    for (float t = 0.f; t < kOutlineFadeSeconds; t += Time::Delta()) {
        // Fading out mirrors fading in: at t = 0.105 the alpha is 0.25 on the way in and 0.75 on
        // the way out.
        const float shown = isFadeIn ? t : kOutlineFadeSeconds - t;
        TintOutline(BoardOutlineGroup, std::clamp(shown / kOutlineFadeSeconds, 0.f, 1.f));
        co_await NextFrame{};
    }
}

void BoardManager::OffBoardOutline()
{
    TintOutline(BoardOutlineGroup, 0.f);
}
