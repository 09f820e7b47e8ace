/*
 * Implements the busy counters of a level, the gates computed from them, and the setters that pass
 * score and moves on to the display. BusyScope raises a counter while work runs, and the gates
 * read the counters without changing anything. Each gate leaves out the counters its own kind of
 * work may overlap with, so they aren't interchangeable.
 */
#include "match/GameMain.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "ingame/display/CPanelGameUI.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(GameMain);

GameMain::BusyScope::BusyScope(int GameMain::* counter) : level(GameMain::main), counter(counter)
{
    if (GameMain* const game = level.Get())
        ++(game->*counter);
}

// Uses the handle taken at construction, not main, so work begun in one level can't lower a
// counter of the level that replaced it.
GameMain::BusyScope::~BusyScope()
{
    if (GameMain* const game = level.Get())
        --(game->*counter);
}

void GameMain::Describe(Fields<GameMain>& fields)
{
    fields.Field("UIGameCamera", &GameMain::UIGameCamera);
    fields.Field("GameEffectCamera", &GameMain::GameEffectCamera);
    fields.Field("ImageBG", &GameMain::ImageBG);
    fields.Field("SpriteFilledMilk", &GameMain::SpriteFilledMilk);
    fields.Field("throwingIntervalTime", &GameMain::throwingIntervalTime);
    fields.Field("showTextEffectBaseDelayTime", &GameMain::showTextEffectBaseDelayTime);
    fields.Operation("Continue", &GameMain::Continue);
    fields.Operation("StartCombo", &GameMain::StartCombo);
    fields.Operation("AddExtraMoves", &GameMain::AddExtraMoves);
    fields.Operation("OnPressButtonExit", &GameMain::OnPressButtonExit);
    fields.Operation("OnEventGameRetry", &GameMain::OnEventGameRetry);
}

void GameMain::OnCreate()
{
    main = this;
    DefaultSortingLayerID = static_cast<int>(SortingLayer::Default);
    GameEffectSortingLayerID = static_cast<int>(SortingLayer::GameEffect);
}

void GameMain::OnDestroy()
{
    if (main.Get() == this)
        main = nullptr;
}

// Reopens both sound caps, so the remove and drop sounds each start at most once between two
// calls, however many blocks go.
void GameMain::OnFrame()
{
    soundBlockCrushCap = false;
    soundBlockDropCap = false;
}

bool GameMain::CanIAnimate() const
{
    return gravity == 0 && matching == 0 && rolling == 0;
}

// Leaves matching out, so one match in progress doesn't hold back another.
bool GameMain::CanIMatch() const
{
    return animate == 0 && gravity == 0 && rolling == 0;
}

bool GameMain::CanINextTurn() const
{
    return isTurnResultEnd && animate == 0 && matching == 0 && gravity == 0 && rolling == 0;
}

bool GameMain::CanIShuffle() const
{
    return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 && fillingMilkEffectCount == 0 &&
           isTurnResultEnd && !isLockDrop && !isJustGenerateChip;
}

// Animation blocks a fall only when none is under way: with animate 2 and gravity 0 the answer is
// false, with animate 2 and gravity 1 it is true. isLockDrop overrules both.
bool GameMain::CanIGravity() const
{
    if (isLockDrop)
        return false;
    return !(animate != 0 && gravity <= 0);
}

// Looks at the counters alone; a caller that also needs the turn's results finished must test
// isTurnResultEnd itself.
bool GameMain::CanIWait() const
{
    return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 && fillingMilkEffectCount == 0 &&
           throwingMoveEffectCount == 0;
}

bool GameMain::CanISpewCandyFactory() const
{
    return SpewingCandyFactoryCount == 0;
}

void GameMain::SetScore(int value)
{
    score = value;
    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->SetTargetScore(score);
}

void GameMain::SetMoveCount(int value)
{
    // A negative change through IncreaseMoveCount ends here too: 2 moves and a change of -3 give
    // 0.
    moveCount = std::max(0, value);
    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->SetMoveCount(moveCount);
}

void GameMain::PlaySoundBlockRemove()
{
    if (!soundBlockCrushCap)
        SoundSFX::PlayCap(SFXIndex::BlockRemove);
    soundBlockCrushCap = true;
}

void GameMain::PlaySoundBlockDrop()
{
    if (!soundBlockDropCap)
        SoundSFX::PlayCap(SFXIndex::BlockDrop);
    soundBlockDropCap = true;
}

// Fading back aims at orgGameBGColor, so that field must hold the normal colour before this is
// called with false.
void GameMain::SetGameBGFade(bool fade)
{
    constexpr Color kFaded{0.25f, 0.25f, 0.25f, 1.f};
    constexpr float kFadeSeconds = 0.3f;
    if (ImageBG)
        Tweens::ColorTo(ImageBG, fade ? kFaded : orgGameBGColor, kFadeSeconds);
}
