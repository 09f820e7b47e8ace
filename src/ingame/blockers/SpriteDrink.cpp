/*
 * Holds a coloured drink in its cell until its levels are used up. BlockCrush filters hits by
 * event and colour, CrushByForce skips both tests, and the two meet in CrushSpriteDrink, which
 * either shows the next lower level or removes the drink. Removal counts the goal, frees the cell
 * and only then lets the board react.
 */
#include "ingame/blockers/SpriteDrink.h"

#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(SpriteDrink);

void SpriteDrink::Describe(Fields<SpriteDrink>& f)
{
    f.Base<BlockInterface>();
    f.Field("DrinkID", &SpriteDrink::DrinkID);
    f.Field("Level", &SpriteDrink::Level);
    f.Field("spriteRenderer", &SpriteDrink::spriteRenderer);
    f.Field("levelSprites", &SpriteDrink::levelSprites);
}

void SpriteDrink::Initialize(int id, int levelIndex)
{
    Initialize();
    DrinkID = id;
    Level = levelIndex + 1;
    // Each colour owns three consecutive codes, so levelIndex must stay within 0 to 2: id 1 with
    // index 2 gives an offset of 5, and index 3 would land on the first code of id 2.
    blockType = static_cast<IBlockType>(static_cast<int>(IBlockType::SpriteDrink_1_HP1) + 3 * id + levelIndex);
    ShowLevel();
}

void SpriteDrink::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
}

void SpriteDrink::Start()
{
    AnimationObject::Start();
    ShowLevel();
}

void SpriteDrink::ShowLevel()
{
    if (spriteRenderer && Level >= 1 && Level <= static_cast<int>(levelSprites.size()))
        spriteRenderer->SetSprite(levelSprites[static_cast<std::size_t>(Level - 1)]);
}

void SpriteDrink::BlockCrush(int fromCrushId, int subId)
{
    // The event's hit is used up whatever its colour.
    if (!AcceptHit())
        return;
    if (DrinkID == fromCrushId || DrinkID == subId)
        CrushSpriteDrink();
}

void SpriteDrink::CrushByForce()
{
    CrushSpriteDrink();
}

void SpriteDrink::CrushSpriteDrink()
{
    // Forced crushes bypass AcceptHit, so this flag is what keeps the goal from being counted
    // twice.
    if (destroying)
        return;
    --Level;
    if (Level > 0) {
        ShowLevel();
        SoundSFX::PlayCap(SFXIndex::JamDrop);
        if (animator)
            animator->SetTrigger("SetLevelDown");
        return;
    }
    destroying = true;
    SoundSFX::PlayCap(SFXIndex::JamDrop);
    if (animator)
        animator->SetTrigger("SetLevelDown");
    if (GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::CarbonatedDrink, true);
    // The splash of the last glass outlives the drink.
    if (const Ref<GameObject> splash = GetCrushPoolObject()) {
        splash->GetTransform().SetPosition(GetTransform().Position() + Vector3{0.f, 0.f, -1.f});
        DespawnCrushPoolObject(splash, kSplashSeconds);
    }
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    // Comes after the cell has its gravity back and holds no block, so the refresh works on the
    // opened cell.
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
    if (slot && GameMain::main)
        GameMain::main->CheckRescueGingerMan(slot->x, slot->y);
}
