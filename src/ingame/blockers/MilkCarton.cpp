/*
 * Raises the milk by one row per hit and clears all cartons once it reaches the target height. The
 * height lives in GameMain and is shared, so hits on different cartons add up, and the hit that
 * fills the last row takes down the cow bells and the whole carton list, its own carton included.
 */
#include "ingame/blockers/MilkCarton.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(MilkCarton);

void MilkCarton::Describe(Fields<MilkCarton>& f)
{
    f.Base<BlockInterface>();
}

void MilkCarton::Initialize()
{
    if (slot)
        slot->gravity = false;
}

void MilkCarton::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    GameMain* const level = GameMain::main.Get();
    BoardManager* const board = BoardManager::main.Get();
    if (destroying || !level || !board)
        return;
    SoundSFX::PlayCap(SFXIndex::JellyMake);
    // Raised before the row is made: with the height at 2 and a target of 3, this hit makes row 3
    // and goes on to the clearing below.
    ++level->curOreoMilkHeight;
    board->GenerateMilkTileRow(level->curOreoMilkHeight);
    if (level->curOreoMilkHeight != level->targetOreoMilkHeight)
        return;

    destroying = true;
    level->canMakeOreoCracker = true;
    for (const Ref<GameObject>& bell : board->listCowBell)
        if (bell)
            Destroy(bell);
    board->listCowBell.clear();
    // Taken out first: a carton going calls nothing back, but the list is the board's and must not change under us.
    const std::vector<Ref<BlockInterface>> cartons = std::move(board->listMilkCarton);
    board->listMilkCarton.clear();
    for (const Ref<BlockInterface>& carton : cartons)
        if (const Ref<MilkCarton> milk = carton.As<MilkCarton>())
            milk->DestroyMilkCarton();
}

void MilkCarton::DestroyMilkCarton()
{
    // The carton bursts in a splash of milk.
    if (const Ref<GameObject> splash = GetCrushPoolObject()) {
        splash->GetTransform().SetPosition(GetTransform().Position() + Vector3{0.f, 0.f, -1.f});
        DespawnCrushPoolObject(splash, kSplashSeconds);
    }
    Crush();
    // The cell is freed before the reshading, which would otherwise still count it as blocked.
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}
