/*
 * Turns a number of moves into a clock's chip kind and picture, and spends that number when the
 * clock is destroyed. SetMoveCnt stores the value that DestroyChipFunction later hands to
 * SwallowAndThrow as bonus moves, so it has to run before the clock is taken.
 */
#include "chips/collect/ClockChip.h"

#include "chips/collect/CollectFlight.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(ClockChip);

namespace {

// A clock's kind is this plus its moves.
constexpr int kClockKindBase = 16;

} // namespace

void ClockChip::Describe(Fields<ClockChip>& fields)
{
    fields.Base<Chip>();
    fields.Field("image", &ClockChip::image);
    fields.Field("_numberSource", &ClockChip::_numberSource);
}

void ClockChip::OnCreate()
{
    Chip::OnCreate();
}

void ClockChip::SetMoveCnt(int value)
{
    moveCnt = value;
    chipType = static_cast<ChipType>(kClockKindBase + value);
    // The picture for 1 sits at index 0, so 3 moves give kind 19 and _numberSource[2]. A value
    // without a picture still changes the count and the kind but keeps the old sprite.
    if (image && value >= 1 && value <= static_cast<int>(_numberSource.size()))
        image->SetSprite(_numberSource[static_cast<std::size_t>(value - 1)]);
}

void ClockChip::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    Utils::PlayChildrenParticleSystem(&GetObject());
}

Routine ClockChip::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    // A clock counts toward the comb goal; it has no goal of its own.
    if (GameMain* level = GameMain::main.Get())
        level->PrevThrowCollectItem(CollectBlockType::CombChip);
    co_await SwallowAndThrow(this, {SpawnStringEffectType::CombEffectSwallowBag, CollectBlockType::CombChip, moveCnt});
}
