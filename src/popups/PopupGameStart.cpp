/*
 * Fills the window before a level and starts that level. Open stores the level and writes its
 * label, while OnStart builds the streak or character part, the goal icons and the season note
 * from MapData::main, which must already hold the level. Play, OK and a finished video meet in
 * OnEventButtonGamePlay, which closes the window, checks the hearts and hands a static routine to
 * PopupManager. That routine waits, makes the map data anew and loads or reloads the game scene.
 * The static prevWinningStreakCount passes the streak from one start to the next window.
 */
#include "popups/PopupGameStart.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUICollectBlock.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "meta/SeasonEventData.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/RewardedVideo.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/ui/SceneChangeEffect.h"
#include "shell/ui/UIManager.h"

#include <cmath>

REGISTER_COMPONENT(PopupGameStart);

namespace {

// Times in seconds, shared by the two entrances: the streak panel slides from 0.4 to 0.9, the
// character from 0.2 to 0.7.
constexpr float kSlideSeconds = 0.5f;
constexpr float kStreakSlideDelay = 0.4f;
constexpr float kCharSlideDelay = 0.2f;
constexpr int kMainCharRight = 2;

void ReturnCharacter(const Ref<Transform>& character)
{
    const Ref<Pool> pool = GamePools::PoolChar();
    if (!character || !pool)
        return;
    const Ref<GameObject> object{character->GetObject()};
    // Only an object the pool counts as spawned is given back, so a character that went back some
    // other way is not returned twice.
    if (pool->IsSpawned(object))
        pool->Despawn(object);
}

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

// An empty parent gives an empty result, so lookups can be chained: a box without its check mark
// yields no FX child either, and SetShown passes over both.
Ref<GameObject> FindChild(const Ref<GameObject>& parent, std::string_view name)
{
    if (!parent)
        return {};
    const Ref<Transform> child = parent->GetTransform().Find(name);
    return child ? Ref<GameObject>{child->GetObject()} : Ref<GameObject>{};
}

} // namespace

void PopupGameStart::Describe(Fields<PopupGameStart>& f)
{
    f.Base<Popup>();
    f.Field("TextLevel", &PopupGameStart::TextLevel);
    f.Field("PosCharRight", &PopupGameStart::PosCharRight);
    f.Field("PrefabCollect", &PopupGameStart::PrefabCollect);
    f.Field("TargetList", &PopupGameStart::TargetList);
    f.Field("ObjViewRewardedAd", &PopupGameStart::ObjViewRewardedAd);
    f.Field("listA", &PopupGameStart::listA);
    f.Field("listB", &PopupGameStart::listB);
    f.Field("ObjWinningStreak", &PopupGameStart::ObjWinningStreak);
    f.Field("ObjWinningStreakRewardItems", &PopupGameStart::ObjWinningStreakRewardItems);
    f.Field("ObjWinningStreakItemsInBoxImages", &PopupGameStart::ObjWinningStreakItemsInBoxImages);
    f.Field("AnimatorWinningStreak", &PopupGameStart::AnimatorWinningStreak);
    f.Field("TextSeasonEventInfo", &PopupGameStart::TextSeasonEventInfo);
    // The bound name differs from the method: the button reaches OnPressPlay, which takes no
    // argument and calls OnEventButtonGamePlay with false.
    f.Operation("OnEventButtonGamePlay", &PopupGameStart::OnPressPlay);
    f.Operation("OnPressAD", &PopupGameStart::OnPressAD);
    f.Operation("OnPressWinningStreakInfo", &PopupGameStart::OnPressWinningStreakInfo);
}

void PopupGameStart::Open(int level)
{
    BaseOpen();
    // Kept for the play button, which hands it to StartLevelAfterDelay; the goals come from
    // MapData::main and not from this number.
    nStartLevel = level;
    // Play closes a curtain over the lobby: its pictures are made ready while the window is read.
    const auto& sceneType = AppEventSeams::Instance().currentSceneType;
    // Only for a start from outside the game scene: from within it the scene is reloaded, without
    // the curtain that LoadScene is given. The seam is tested for being set before it is called.
    if (const SceneControlManager* const scenes = SceneControlManager::Existing();
        scenes && sceneType && sceneType() != SceneType::Game)
        scenes->ReadCoverAhead(SceneChangeEffect::Curtain);
    // The level's number in the player's language, as the lobby's play button writes it.
    std::string label = LocalizingStringManager::Instance()->GetLangValue("LOBBY_LEVEL");
    const std::string number = std::to_string(level);
    // Replaces the three characters of the placeholder: "Play {0}" with level 12 becomes "Play
    // 12". A text without the placeholder is dropped for the English "Level 12", so the number is
    // not lost.
    if (const auto at = label.find("{0}"); at != std::string::npos)
        label.replace(at, 3, number);
    else
        label = "Level " + number;
    SetOwnText(TextLevel, label);
}

void PopupGameStart::OnEnable()
{
    GetTransform().SetLocalScale({1.f, 1.f, 1.f});
}

void PopupGameStart::OnStart()
{
    SetShown(ObjViewRewardedAd, false);
    if (PlayerDataManager::Instance()->IsEnableWinningStreakEvent())
        ShowWinningStreak();
    else
        ShowMainChar();
    MakeGoalIcons();
    ShowSeasonNote();
    const bool special = ServerDataTable::Instance()->IsSpecialIlexColorAbled;
    // The two lists are opposites: whichever way the flag stands, one is shown and the other
    // hidden.
    for (const Ref<GameObject>& obj : listA)
        SetShown(obj, !special);
    for (const Ref<GameObject>& obj : listB)
        SetShown(obj, special);
}

// Boxes are filled from the left up to the streak: a streak of 2 fills boxes 0 and 1 and empties
// box 2, and 3 or more fills all three.
void PopupGameStart::ShowWinningStreak()
{
    const int streak = PlayerDataManager::Instance()->WinningStreakCount();
    for (int i = 0; i < 3; ++i) {
        SetShown(ObjWinningStreakItemsInBoxImages.at(static_cast<std::size_t>(i)), i < streak);
        StartRoutine(SetWinningStreakBox(i, i < streak));
    }
    if (!ObjWinningStreak)
        return;
    const Ref<RectTransform> panel = ObjWinningStreak->GetComponent<RectTransform>();
    const Ref<GameObject> shown = ObjWinningStreak;
    const Ref<Animator> animator = AnimatorWinningStreak;
    // Holds its own Refs and a copy of the streak. "Fail" plays only when the streak is 0 now but
    // was above 0 at the last level start; with both at 0 the panel appears without a trigger.
    const auto reveal = [shown, animator, streak] {
        SetShown(shown, true);
        if (!animator)
            return;
        if (streak > 0)
            animator->SetTrigger("Clear");
        else if (prevWinningStreakCount > 0)
            animator->SetTrigger("Fail");
    };
    if (!panel) {
        reveal();
        return;
    }
    // Hidden until the tween starts, so the panel is not seen waiting at its starting point. Its
    // place is read before it is moved, because that is where the slide must end.
    ObjWinningStreak->SetActive(false);
    const Vector2 place = panel->AnchoredPosition();
    panel->SetAnchoredPosition({kStreakFromX, place.y});
    Tweens::AnchoredMoveXTo(panel, place.x, kSlideSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(kStreakSlideDelay)
        .OnStart(this, reveal);
}

// An empty box is cleared at once. Filled ones wait their turn, index * 0.45 + 0.6 seconds: 0.6,
// 1.05 and 1.5 for boxes 0 to 2.
Routine PopupGameStart::SetWinningStreakBox(int index, bool state)
{
    const Ref<GameObject> box = ObjWinningStreakRewardItems.at(static_cast<std::size_t>(index));
    const Ref<GameObject> clearBg = FindChild(box, "ClearBg");
    const Ref<GameObject> check = FindChild(box, "icon_check");
    if (!state) {
        SetShown(clearBg, false);
        SetShown(check, false);
        co_return;
    }
    co_await Seconds{static_cast<float>(index) * kBoxFillStep + kBoxFirstFill};
    SetShown(clearBg, true);
    SetShown(check, true);
    SetShown(FindChild(check, "FX"), true);
}

void PopupGameStart::ShowMainChar()
{
    SetShown(ObjWinningStreak, false);
    if (!PosCharRight)
        return;
    // Remembered in ObjMainChar2 so that OnEventClose can give the character back to its pool. It
    // stays inactive until the slide begins.
    ObjMainChar2 = UIManager::Instance()->SetMainChar(kMainCharRight, PosCharRight->GetTransform(), "", 0);
    if (ObjMainChar2)
        ObjMainChar2->GetObject().SetActive(false);
    const Vector2 place = PosCharRight->AnchoredPosition();
    PosCharRight->SetAnchoredPosition({place.x, kCharFromY});
    const Ref<Transform> character = ObjMainChar2;
    Tweens::AnchoredMoveYTo(PosCharRight, place.y, kSlideSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(kCharSlideDelay)
        .OnStart(this, [character] {
            if (character)
                character->GetObject().SetActive(true);
        });
}

void PopupGameStart::MakeGoalIcons()
{
    if (!TargetList || !PrefabCollect || !MapData::main)
        return;
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
        // Goals with no type text or a count of zero or less get no icon; the others show the full
        // count, as nothing is collected yet.
        if (goal.blockType.empty() || goal.count <= 0)
            continue;
        const Ref<GameObject> made = Instantiate(PrefabCollect, TargetList->GetTransform());
        const Ref<InGameUICollectBlock> icon = made ? made->GetComponent<InGameUICollectBlock>() : nullptr;
        const CollectBlockType type = goal.GetCollectBlockType();
        if (!icon || type == CollectBlockType::Null)
            continue;
        if (const Sprite sprite = CPanelGameUI::GetCollectIconSprite(goal.blockType))
            icon->SetData(type, goal.count, sprite, false);
    }
}

void PopupGameStart::ShowSeasonNote()
{
    if (!TextSeasonEventInfo)
        return;
    Transform* const parent = TextSeasonEventInfo->GetTransform().Parent();
    Transform* const box = parent ? parent->Parent() : nullptr;
    const bool season = SeasonEventData::IsPlayingSeasonEvent();
    // The box is the text's grandparent. It is switched in both directions, so a box left on in
    // the prefab disappears when no season runs.
    if (box)
        box->GetObject().SetActive(season);
    if (season)
        SetOwnText(TextSeasonEventInfo, LocalizingStringManager::Instance()->GetLangValue(
                                            "SEASONAL_EVENT_GAME_START_DESC", LocalizingConvertType::SeasonEvent));
}

void PopupGameStart::OnEventOK()
{
    OnEventButtonGamePlay(false);
}

void PopupGameStart::OnEventButtonGamePlay(bool /*forceStart*/)
{
    // A second press during the closing must not start the level twice.
    if (IsClosing())
        return;
    // Play is not a dismissal: the close action is dropped first, and then this class's
    // OnEventClose also returns the character.
    eventClose = {};
    OnEventClose();
    // Checked after the close has begun, so with no hearts the heart shop takes this window's
    // place and no level starts.
    if (PlayerDataManager::Instance()->HeartCount() <= 0) {
        UIManager::Instance()->OnPressHeartShop();
        return;
    }
    // Run by the manager because this window is on its way out. The routine is static and gets the
    // level by value, so it needs nothing from the window.
    PopupManager::Instance()->StartRoutine(StartLevelAfterDelay(nStartLevel));
}

Routine PopupGameStart::StartLevelAfterDelay(int level)
{
    co_await Seconds{kPlayDelay};
    // Saved before the level can change the streak; the next start window compares it with the new
    // count to tell a streak just lost.
    prevWinningStreakCount = PlayerDataManager::Instance()->WinningStreakCount();
    PlayerDataManager::Instance()->lastPlayedLevel = level;
    // The map data has to be in place before either branch brings up the game scene.
    MapData::main = std::make_shared<MapData>(level);
    SceneControlManager& scenes = *SceneControlManager::Instance();
    if (AppEventSeams::Instance().currentSceneType() == SceneType::Game) {
        scenes.ReloadGameScene();
        GameMain::CompleteGameStart();
        // Going on to the next level leaves this one, which may show an interstitial as any way out of a level does.
        if (AdNetworkManager* const ads = AdNetworkManager::Instance())
            ads->ShowInterstitialAdAtGameOut(AppEventManager::AdAccessedBy::Game_Next);
        co_return;
    }
    // The room as it stands now, blurred, is the level's background; without a room the painted scene stays.
    if (KXBuildUp::BuildUpManager* const rooms = KXBuildUp::BuildUpManager::Existing())
        rooms->CreateGameBackgroundTexture();
    scenes.LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
    GameMain::CompleteGameStart();
}

void PopupGameStart::OnPressAD()
{
    if (IsClosing() || !RewardedVideo::CanView(1))
        return;
    // Asked before the video, so that nobody watches one for a level that cannot be started.
    if (PlayerDataManager::Instance()->HeartCount() <= 0) {
        UIManager::Instance()->OnPressHeartShop();
        return;
    }
    RewardedVideo::show([self = Ref<PopupGameStart>(this)] {
        UIManager::Instance()->HideLoading();
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::Game_Start);
        // Set before play goes on, so the reward is already noted when the level starts.
        GameMain::rewardMove3ByADStart = true;
        if (self)
            self->OnEventButtonGamePlay(false);
    });
}

void PopupGameStart::OnPressWinningStreakInfo()
{
    if (IsClosing())
        return;
    if (Popup* const info = PopupManager::Instance()->Create(PopupType::PopupWinningStreakInfo))
        info->BaseOpen();
}

void PopupGameStart::OnEventClose()
{
    if (IsClosing())
        return;
    // Given back before the base class closes the window, so the pooled character is out of it
    // before it is destroyed. The emptied Ref leaves nothing to return a second time.
    ReturnCharacter(ObjMainChar2);
    ObjMainChar2 = {};
    Popup::OnEventClose();
}

void PopupGameStart::SetAdCompletedStepReached(AppEventManager::AdCompletedStepReached step)
{
    adCompletedStepReached = step;
}

void PopupGameStart::SendAppEventAdWatchingFunnel(int beforeLife, AppEventManager::AdCompletedStepReached step)
{
    adCompletedStepReached = step;
    // Despite its name, PurchaseFunnelStepElapsedTime is a moment, not a length: the time since it
    // is worked out here and rounded down, so 12.9 seconds is sent as 12.
    const double seconds = (Clock::Now() - AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime).TotalSeconds();
    AppEventManager::SendAppEventAdWatchingFunnel(step, static_cast<int>(std::floor(seconds)), beforeLife,
                                                  PlayerDataManager::Instance()->Coin(), AdRewardType::PlayWithItem, 1,
                                                  AppEventManager::AdAccessedBy::Levelball_from_Lobby);
}
