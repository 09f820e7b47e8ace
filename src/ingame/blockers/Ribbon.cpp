/*
 * Unrolls a ribbon piece by piece along its prevRibbon and nextRibbon links. Hits take knot levels
 * off a piece; when its last knot goes and the board agrees, KnotRoutine cuts it and
 * RemoveNextRibbon hits the neighbours. Each neighbour is first told through startDir which side
 * the roll enters from and through CanRemoveRibbon that it may go. Its RollRoutine then plays the
 * matching effect, passes the roll on, and removes the piece, until an end piece stops it.
 */
#include "ingame/blockers/Ribbon.h"

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/RibbonEffects.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <cctype>

REGISTER_COMPONENT(Ribbon);

namespace {

using Effect = SpawnStringEffectType;

constexpr float kQuarterTurn = 90.f;
constexpr float kHalfTurn = 180.f;
constexpr float kThreeQuarterTurn = 270.f;
// The pivot of a corner roll outlives its roller, so that the pool takes the roller back before the pivot goes.
constexpr float kPivotGrace = 0.1f;

// Positive degrees turn counter-clockwise, as the clockwise corner swing below is negative.
struct Turn {
    float degrees = 0.f;
    bool mirror = false;
};

bool IsCorner(std::string_view name)
{
    return name == "BL" || name == "TL" || name == "TR" || name == "BR";
}

bool IsStraight(std::string_view name)
{
    return name == "H" || name == "V";
}

bool IsEnd(std::string_view name)
{
    return name.find('S') != std::string_view::npos;
}

// The middle of the cell's edge on `side`.
Vector3 EdgeMiddle(Side side)
{
    switch (side) {
    case Side::Top: return {0.f, Ribbon::kHalfCell, Ribbon::kEffectZ};
    case Side::Right: return {Ribbon::kHalfCell, 0.f, Ribbon::kEffectZ};
    case Side::Bottom: return {0.f, -Ribbon::kHalfCell, Ribbon::kEffectZ};
    case Side::Left: return {-Ribbon::kHalfCell, 0.f, Ribbon::kEffectZ};
    default: return {0.f, 0.f, Ribbon::kEffectZ};
    }
}

Side Opposite(Side side)
{
    switch (side) {
    case Side::Top: return Side::Bottom;
    case Side::Bottom: return Side::Top;
    case Side::Right: return Side::Left;
    case Side::Left: return Side::Right;
    default: return Side::Null;
    }
}

// The two sides that a corner joins: its vertical side first.
std::pair<Side, Side> CornerSides(std::string_view name)
{
    // Reads two letters without a check, so the name must have passed IsCorner: "BL" gives Bottom
    // and Left.
    const Side vertical = name[0] == 'B' ? Side::Bottom : Side::Top;
    const Side horizontal = name[1] == 'L' ? Side::Left : Side::Right;
    return {vertical, horizontal};
}

// Knots and the cut follow the run of a straight piece.
float KnotTurn(std::string_view name)
{
    if (name.find('H') != std::string_view::npos)
        return 0.f;
    if (name.find('V') != std::string_view::npos)
        return kThreeQuarterTurn;
    return 0.f;
}

Turn PieceTurn(std::string_view name, Side entered)
{
    // The straight drawing runs from left to right, so entry from the right mirrors it. A vertical
    // piece is the same drawing turned, 270 degrees from the top and 90 from the bottom. Names not
    // listed, "BL" among them, are used as drawn.
    if (name == "H")
        return {0.f, entered == Side::Right};
    if (name == "V")
        return {entered == Side::Top ? kThreeQuarterTurn : entered == Side::Bottom ? kQuarterTurn : 0.f, false};
    if (name == "TL")
        return {kThreeQuarterTurn, false};
    if (name == "TR")
        return {kHalfTurn, false};
    if (name == "BR")
        return {kQuarterTurn, false};
    if (name == "SR")
        return {kThreeQuarterTurn, false};
    if (name == "SB")
        return {kHalfTurn, false};
    if (name == "SL")
        return {kQuarterTurn, false};
    return {};
}

Turn RollerTurn(Side entered)
{
    switch (entered) {
    case Side::Right: return {0.f, true};
    case Side::Top: return {kThreeQuarterTurn, true};
    case Side::Bottom: return {kQuarterTurn, false};
    default: return {};
    }
}

// The reverse corner is rolled against its drawing's own direction.
bool IsReverseEntry(std::string_view name, Side entered)
{
    return (name == "BL" && entered == Side::Bottom) || (name == "TL" && entered == Side::Left) ||
           (name == "TR" && entered == Side::Top) || (name == "BR" && entered == Side::Right);
}

// The corners whose roll turns clockwise when entered from this side.
bool IsClockwiseEntry(std::string_view name, Side entered)
{
    // For the two sides a corner joins, this is the exact complement of IsReverseEntry: "BL" is
    // clockwise from the left and reverse from the bottom. A change to one table needs the same
    // change in the other.
    return (name == "BL" && entered == Side::Left) || (name == "TL" && entered == Side::Top) ||
           (name == "TR" && entered == Side::Right) || (name == "BR" && entered == Side::Bottom);
}

std::string SpriteName(std::string_view name)
{
    std::string sprite{"game/ribbon_piece_"};
    // "TL" gives "game/ribbon_piece_tl". The cast matters because std::tolower is undefined for
    // negative char values.
    for (const char c : name)
        sprite += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sprite;
}

} // namespace

void Ribbon::Describe(Fields<Ribbon>& f)
{
    f.Base<BlockInterface>();
    f.Field("curRibbonName", &Ribbon::curRibbonName);
    f.Field("knotLevel", &Ribbon::knotLevel);
}

// Clears both links, so the pieces must be linked after this call. If no sprite has the name, the
// old picture stays.
void Ribbon::Initialize(std::string ribbonName)
{
    if (slot)
        slot->gravity = false;
    prevRibbon = {};
    nextRibbon = {};
    curRibbonName = std::move(ribbonName);
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>())
        if (const Sprite piece = Sprite::Find(SpriteName(curRibbonName)))
            sprite->SetSprite(piece);
}

// A level outside 1 to kMaxKnotLevel changes nothing, not even the name. A level that already has
// its picture in dicKnot just has the fields set, so repeated calls do not stack knots. The name
// is stored before RotateKnot, which reads it.
void Ribbon::CreateKnot(int level, std::string ribbonName)
{
    if (level < 1 || level > kMaxKnotLevel)
        return;
    knotLevel = level;
    curRibbonName = std::move(ribbonName);
    if (dicKnot.contains(level) || !ContentAssistant::main)
        return;
    const Ref<GameObject> knot = ContentAssistant::main->GetItem("Obstacle_Knot_" + std::to_string(level));
    Transform& placed = knot->GetTransform();
    placed.SetParent(GetTransform(), false);
    placed.SetLocalPosition({});
    RotateKnot(placed);
    dicKnot[level] = knot;
}

void Ribbon::RotateKnot(Transform& knot) const
{
    knot.SetLocalRotation(KnotTurn(curRibbonName));
}

// Steps along the ribbon: given the piece one came from, it returns the one on the other side, or
// null at an end. With null as the start it prefers prevRibbon.
Ribbon* Ribbon::GetOtherRibbon(const Ribbon* startRibbon) const
{
    if (prevRibbon && prevRibbon.Get() != startRibbon)
        return prevRibbon.Get();
    if (nextRibbon && nextRibbon.Get() != startRibbon)
        return nextRibbon.Get();
    return nullptr;
}

// A bare piece ignores hits until RemoveNextRibbon permits its removal, and the permission is used
// up at once so that it rolls a single time. Otherwise one level goes: from 2, the picture of
// level 2 is destroyed, knotLevel becomes 1, and KnotRoutine gets 2 to choose the effect.
void Ribbon::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (knotLevel == 0) {
        if (CanRemoveRibbon) {
            CanRemoveRibbon = false;
            StartRoutine(RollRoutine());
        }
        return;
    }
    const int removed = knotLevel;
    if (const auto kept = dicKnot.find(removed); kept != dicKnot.end()) {
        if (kept->second)
            Destroy(kept->second);
        dicKnot.erase(kept);
    }
    --knotLevel;
    StartRoutine(KnotRoutine(removed));
}

Routine Ribbon::KnotRoutine(int removedLevel)
{
    BoardManager* board = BoardManager::main.Get();
    const int x = slot ? slot->x : 0;
    const int y = slot ? slot->y : 0;
    // If the board refuses the removal, the code below plays the last knot's effect and the piece
    // stays on its cell without a knot.
    if (knotLevel == 0 && board && board->CheckCanRemoveRibbonBlock(x, y, this)) {
        board->ReplaceRibbonLink(x, y, this);
        ShowPiece(false);
        if (slot)
            RibbonEffects::PlayUnder(Effect::RemoveRibbonStart, slot->GetTransform(), {0.f, 0.f, kEffectZ},
                                     KnotTurn(curRibbonName), false, kCutSeconds);
        SoundSFX::PlayCap(SFXIndex::RibbonCut);
        co_await Seconds(kCutSeconds);
        // The neighbours go first, because reaching them needs this piece's links and slot, which
        // RemoveCurrentRibbon gives up.
        RemoveNextRibbon();
        RemoveCurrentRibbon();
        co_return;
    }
    const float d = knotLevel == 0 ? kLastKnotSeconds : kKnotSeconds;
    // Relies on the knot effects being consecutive in the enum: level 1 gives RemoveKnotHP1
    // itself, level 2 the value after it.
    const auto effect = static_cast<Effect>(static_cast<int>(Effect::RemoveKnotHP1) + removedLevel - 1);
    if (slot)
        RibbonEffects::PlayUnder(effect, slot->GetTransform(), {0.f, 0.f, kEffectZ}, KnotTurn(curRibbonName), false, d);
    SoundSFX::PlayCap(SFXIndex::RibbonCut);
    co_await Seconds(d);
    // Checked again after the wait, as another hit may have lowered the level meanwhile. At 0 no
    // knot is put back.
    if (knotLevel >= 1)
        CreateKnot(knotLevel, curRibbonName);
}

// Passes the removal to both sides, leaving out neighbours already marked by checkRemove. startDir
// and CanRemoveRibbon are set before BlockCrush because the roll it starts depends on them. A
// neighbour that still has a knot loses one level from this hit instead of rolling.
void Ribbon::RemoveNextRibbon()
{
    BoardManager* board = BoardManager::main.Get();
    const int x = slot ? slot->x : 0;
    const int y = slot ? slot->y : 0;
    for (Ref<Ribbon>* link : {&prevRibbon, &nextRibbon}) {
        const Ref<Ribbon> neighbour = *link;
        if (!neighbour || neighbour->checkRemove)
            continue;
        neighbour->startDir = GetDirectionStartEffect(neighbour->slot.Get());
        if (board && board->CheckCanRemoveRibbonBlock(x, y, this))
            neighbour->CanRemoveRibbon = true;
        neighbour->BlockCrush(-1, -1);
        neighbour->checkRemove = true;
    }
}

void Ribbon::RemoveCurrentRibbon()
{
    if (destroying)
        return;
    destroying = true;
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}

// Gives the side of the target on which this piece lies, which is where the roll enters it: from
// (3, 2) to (2, 2) the answer is Right. y grows upwards, and x is compared first.
Side Ribbon::GetDirectionStartEffect(const Slot* target) const
{
    if (!slot || !target)
        return Side::Null;
    if (slot->x > target->x)
        return Side::Right;
    if (slot->x < target->x)
        return Side::Left;
    if (slot->y > target->y)
        return Side::Top;
    if (slot->y < target->y)
        return Side::Bottom;
    return Side::Null;
}

bool Ribbon::HasNeighbour() const
{
    return static_cast<bool>(prevRibbon) || static_cast<bool>(nextRibbon);
}

void Ribbon::ShowPiece(bool show)
{
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>())
        sprite->SetEnabled(show);
}

Routine Ribbon::RollRoutine()
{
    ShowPiece(false);
    Effect piece = Effect::RemoveRibbonCorner;
    float t = kRollStepSeconds;
    // The order matters: a straight piece with no links is the last of its ribbon and gets the
    // closing effect, before the general straight case can claim it. A corner entered the usual
    // way keeps the default.
    if (IsStraight(curRibbonName) && !HasNeighbour()) {
        piece = Effect::RemoveRibbonEnd;
        t = kLoneRollSeconds;
    } else if (IsStraight(curRibbonName)) {
        piece = Effect::RemoveRibbonHV;
    } else if (IsEnd(curRibbonName)) {
        piece = Effect::RemoveRibbonEdge;
    } else if (IsReverseEntry(curRibbonName, startDir)) {
        piece = Effect::RemoveRibbonCornerReverse;
    }
    if (slot) {
        const Turn turn = PieceTurn(curRibbonName, startDir);
        RibbonEffects::PlayUnder(piece, slot->GetTransform(), {0.f, 0.f, kEffectZ}, turn.degrees, turn.mirror, t);
    }
    if (HasNeighbour())
        StartRoller(t);

    loopSound = SoundSFX::Play(SFXIndex::RibbonRoll, true);
    co_await Seconds(t);
    // The roll sound may have no clip, and then nothing is playing.
    if (loopSound)
        loopSound.Stop();
    loopSound = {};

    // An end piece passes nothing on. Its closing effect hangs under the slot rather than the
    // ribbon, so it can play on after the piece is destroyed just below.
    if (IsEnd(curRibbonName)) {
        if (slot) {
            const Turn turn = RollerTurn(startDir);
            RibbonEffects::PlayUnder(Effect::RemoveRibbonRollingEnd, slot->GetTransform(),
                                     EdgeMiddle(Opposite(startDir)), turn.degrees, turn.mirror, kRollEndSeconds);
        }
    } else {
        RemoveNextRibbon();
    }
    RemoveCurrentRibbon();
}

void Ribbon::StartRoller(float seconds)
{
    if (!slot)
        return;
    const Turn turn = RollerTurn(startDir);
    // Straight and end pieces need just a slide between opposite edges; a corner has to swing the
    // roller around the point where its two sides meet.
    if (!IsCorner(curRibbonName)) {
        const Ref<GameObject> roller =
            RibbonEffects::PlayUnder(Effect::RemoveRibbonRolling, slot->GetTransform(), EdgeMiddle(startDir),
                                     turn.degrees, turn.mirror, seconds);
        if (roller)
            Tweens::LocalMoveTo(roller.Get(), EdgeMiddle(Opposite(startDir)), seconds).SetEase(Ease::Linear);
        return;
    }
    const auto [vertical, horizontal] = CornerSides(curRibbonName);
    const Vector3 corner{EdgeMiddle(horizontal).x, EdgeMiddle(vertical).y, 0.f};
    const Ref<GameObject> pivot = GameObject::Create("PivotParent", slot->GetTransform());
    pivot->GetTransform().SetLocalPosition(corner);
    const Vector3 entry = EdgeMiddle(startDir);
    // The roller is placed relative to the pivot. With h for half a cell, "BL" entered from the
    // left has its pivot at (-h, -h) and the roller at (0, h) from it; a clockwise quarter turn
    // takes that to (h, 0), the middle of the bottom edge.
    const Ref<GameObject> roller = RibbonEffects::PlayUnder(Effect::RemoveRibbonRolling, pivot->GetTransform(),
                                                            {entry.x - corner.x, entry.y - corner.y, kEffectZ},
                                                            turn.degrees, turn.mirror, seconds);
    // An entry side that the corner does not join leaves the pivot still, so the roller plays in
    // place.
    const bool joins = startDir == vertical || startDir == horizontal;
    if (joins) {
        // A three-quarter turn one way is the quarter turn the other way, which is the way the roller goes.
        const float swing = IsClockwiseEntry(curRibbonName, startDir) ? -kQuarterTurn : kQuarterTurn;
        Tweens::LocalRotateTo(pivot.Get(), swing, seconds).SetEase(Ease::Linear);
    }
    if (!roller) {
        Destroy(pivot);
        return;
    }
    Destroy(pivot, seconds + kPivotGrace);
}
