#include "ingame/blockers/Crunky.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(Crunky);

void Crunky::Describe(Fields<Crunky>& f)
{
    f.Base<BlockInterface>();
}

void Crunky::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void Crunky::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (!AcceptHit())
        return;
    level = std::max(level - 1, 0);
    if (changeAnimator)
        changeAnimator->SetTrigger(kLevelDownTrigger);
    if (level > 0) {
        SoundSFX::PlayCap(SFXIndex::CrackerRemove);
        return;
    }
    SoundSFX::PlayCap(SFXIndex::CrackerRemoveLast);
    if (destroying)
        return;
    destroying = true;
    if (GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::Crunky, true);
    Crush();
    StartRoutine(DelayUnAttach());
}

Routine Crunky::DelayUnAttach()
{
    co_await Seconds(GameMain::BlockDropDelayTime);
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}
