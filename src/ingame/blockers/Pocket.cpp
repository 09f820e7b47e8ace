/*
 * Plays and scores one candy that drops into the pocket: an entry effect, an object thrown to the
 * goal counter, and a finishing effect there. GoalIn starts a separate routine for each candy, and
 * that routine keeps its state in locals, so several candies may be under way at once.
 */
#include "ingame/blockers/Pocket.h"

#include "board/Slot.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "ingame/blockers/RibbonEffects.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/pools/SpawnStringGamePlaying.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(Pocket);

namespace {

// The entry effect shows the candy dropping in from the side it comes from, the opposite of its rolling direction.
SpawnStringEffectType EntryEffect(Side rolling)
{
    switch (rolling) {
    case Side::Top: return SpawnStringEffectType::PocketGoalInBottom;
    case Side::Bottom: return SpawnStringEffectType::PocketGoalInTop;
    case Side::Right: return SpawnStringEffectType::PocketGoalInLeft;
    // Side::Left comes here, together with any value that is not a straight side.
    default: return SpawnStringEffectType::PocketGoalInRight;
    }
}

} // namespace

void Pocket::Describe(Fields<Pocket>& f)
{
    f.Base<BlockInterface>();
}

void Pocket::OnCreate()
{
    BlockInterface::OnCreate();
    // Set after the base has run, so that nothing there can overwrite it.
    blockType = IBlockType::Pocket;
}

void Pocket::Initialize()
{
    if (slot)
        slot->gravity = false;
}

void Pocket::GoalIn(Side direction)
{
    StartRoutine(GoalRoutine(direction));
}

Routine Pocket::GoalRoutine(Side direction)
{
    GameMain* level = GameMain::main.Get();
    if (!level)
        co_return;
    // Goes ahead of the ThrowCollectItem call for the same candy. The return above keeps the two
    // paired: without a level neither is made.
    level->PrevThrowCollectItem(CollectBlockType::PocketCandy);
    const Vector3 position = GetTransform().Position();
    RibbonEffects::PlayAt(EntryEffect(direction), position, kGoalInSeconds);

    CPanelGameUI* const display = CPanelGameUI::Instance();
    // Without a display the target is the pocket itself, and the finishing effect then plays on
    // the pocket.
    const Vector3 target =
        display ? display->GetCollectObjectGameCameraPosition(CollectBlockType::PocketCandy) : position;
    SoundSFX::PlayCap(SFXIndex::PocketballGoalIn);

    const Ref<Pool> playing = GamePools::PoolGamePlaying();
    const std::string& collectName = SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::PocketCollect);
    Ref<GameObject> collect;
    if (playing && Templates::Has(collectName))
        collect = playing->Spawn(Templates::Get(collectName));
    if (collect) {
        collect->GetTransform().SetPosition(position);
        collect->GetTransform().SetLocalScale(Vector3::One());
    }
    const float t = GameMain::CalculateThrowingTime(position, target);
    // The sound starts 0.15 seconds ahead of the landing: for a throw of 0.8 seconds it is asked
    // for after 0.65.
    SoundSFX::PlayCapDelay(*this, t - kReachedSoundLead, SFXIndex::PocketballReachedTarget);
    // Without its object the throw still counts the goal when it would have landed.
    level->ThrowCollectItem(collect, CollectBlockType::PocketCandy, kThrowStartDelay, collect ? playing : Ref<Pool>{},
                            false);

    co_await Seconds(t);
    RibbonEffects::PlayAt(SpawnStringEffectType::PocketCollectFinish, target, kCollectFinishSeconds);
}
