/*
 * Gives the crow a turn in which it eats a special chip beside it or, failing that, hops.
 * DoMoveCrow runs Attack first and learns the outcome through a shared flag; the hop and the way
 * off the board are the base crow's, called with this bird's own effects. Attack works on cells
 * and not on a held chip, because the board can change during its waits.
 */
#include "ingame/blockers/MagicalCrow.h"

#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringGamePlaying.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(MagicalCrow);

namespace {

constexpr float kBodyScale = 0.8f;
constexpr float kAttackSeconds = 1.117f;
constexpr float kWindUp = 0.26f;
constexpr float kStrike = 0.34f;
constexpr float kMagicSeconds = 0.667f;
constexpr float kMagicLead = 0.1f;
constexpr float kSwallow = 0.4f;

// Only specials and other pieces that are not plain chips are prey; a bring-down item is not.
bool IsPrey(const Chip& chip)
{
    return chip.chipType != ChipType::BringDown && chip.chipType != ChipType::SimpleChip;
}

Ref<GameObject> PlacePlaying(SpawnStringGamePlayingType kind, Vector3 position, Vector3 scale, float returnAfter)
{
    const Ref<GameObject> piece = SpawnStringGamePlaying::GetSpawnObject(kind);
    if (!piece)
        return {};
    piece->GetTransform().SetPosition(position);
    piece->GetTransform().SetLocalScale(scale);
    // The return is booked at once with a delay, so callers need not keep the piece.
    if (const Ref<Pool> pool = GamePools::PoolGamePlaying())
        pool->Despawn(piece, returnAfter);
    return piece;
}

} // namespace

void MagicalCrow::Describe(Fields<MagicalCrow>& f)
{
    f.Base<Crow>();
}

void MagicalCrow::Initialize()
{
    Crow::Initialize();
    // Set after the base call, so that this value stands whatever the base wrote.
    aniType = IdleAnimationType::MagicalCrow;
}

void MagicalCrow::BlockCrush(int fromCrushId, int subId)
{
    Crow::BlockCrush(fromCrushId, subId);
}

void MagicalCrow::PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop)
{
    // The idle search for crows finds magical crows too; they play only their own turn.
    if (type == IdleAnimationType::Crow)
        return;
    Crow::PlayIdleAnimation(type, std::move(prop));
}

Routine MagicalCrow::DoMoveCrow()
{
    const auto ate = std::make_shared<bool>(false);
    co_await Attack(ate);
    if (*ate)
        co_return;
    co_await NextFrame{};
    co_await Hop({kBodyScale, SpawnStringGamePlayingType::MagicalCrowMove, 0.f});
}

Routine MagicalCrow::DoMoveNormal()
{
    co_await Hop({kBodyScale, SpawnStringGamePlayingType::MagicalCrowMove, 0.f});
    co_await Attack(std::make_shared<bool>(false));
}

Routine MagicalCrow::Attack(std::shared_ptr<bool> ate)
{
    // Leaving here or for want of prey keeps the flag false, and DoMoveCrow then goes on to the
    // hop.
    const Ref<Slot> from = slot;
    if (!from)
        co_return;
    std::vector<std::pair<Ref<Slot>, Side>> candidates;
    for (const Side side : Utils::straightSides) {
        Slot* near = (*from)[side];
        // A chip under a blocker is no prey.
        if (!near || near->block)
            continue;
        if (const Chip* chip = near->GetChip().Get(); chip && IsFree(*chip) && IsPrey(*chip))
            candidates.emplace_back(near, side);
    }
    if (candidates.empty())
        co_return;

    *ate = true;
    if (GameMain* level = GameMain::main.Get())
        ++level->magicalCrowHitCount;
    const auto [prey, side] =
        candidates[static_cast<std::size_t>(Random::Rules().Range(0, static_cast<int>(candidates.size())))];
    // Prey above or below leaves the crow facing the way it last did.
    if (side == Side::Right || side == Side::Left)
        dir = side;
    // Marked before the first wait, so the mark is in place before other routines can run.
    prey->GetChip()->targetAttakMagicCrow = this;
    FaceBody(kBodyScale);
    if (ObjHide)
        ObjHide->SetActive(false);

    // The drawing faces left, so a negative x scale mirrors it: Right gives -0.8, anything else
    // 0.8.
    const float facing = dir == Side::Right ? -kBodyScale : kBodyScale;
    PlacePlaying(SpawnStringGamePlayingType::MagicalCrowAttack, GetTransform().Position(),
                 {facing, kBodyScale, kBodyScale}, kAttackSeconds);
    // The waits add up along the attack effect: the magic appears at 0.26 + 0.34 = 0.6 s, the chip
    // goes at 0.7 s and the body returns at 1.1 s, just before the effect leaves at 1.117 s, so
    // the crow is never out of sight. A change to one wait has to keep that sum below
    // kAttackSeconds.
    co_await Seconds(kWindUp);
    SoundSFX::Play(SFXIndex::CrowBoomBlock);
    co_await Seconds(kStrike);
    if (prey)
        PlacePlaying(SpawnStringGamePlayingType::MagicalCrowAttackedBlock, prey->GetTransform().Position(),
                     Vector3::One(), kMagicSeconds);
    co_await Seconds(kMagicLead);
    // Eaten, not crushed: it counts for its colour, and its special never goes off.
    if (prey)
        if (const Ref<Chip> eaten = prey->GetChip())
            eaten->HideChip(true);
    co_await Seconds(kSwallow);
    if (ObjHide)
        ObjHide->SetActive(true);
}

Routine MagicalCrow::RemoveCrow()
{
    co_await Leave({false, CollectBlockType::MagicalCrow, SpawnStringGamePlayingType::MagicalCrowBeAttacked,
                    SpawnStringGamePlayingType::MagicalCrowRemove});
}
