/*
 * Runs a booster button from press to spent item. For boosters aimed at the board,
 * PressBoardBooster checks stock and level state, calls UseBooster and starts TargetLoop, which
 * waits for an accepted cell and passes it to ActOn; FinishUse then books the use and ends the
 * turn. The onSelect flag steers that loop: cancelling clears it, and the loop ends itself at its
 * next check. The in-use flag lives on the game panel, so whatever follows UseBooster must end in
 * CancelBooster or CompleteUseBooster, or later presses are refused.
 */
#include "ingame/boosters/Booster.h"

#include "board/Slot.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/BoosterEffects.h"
#include "ingame/boosters/BoosterSeams.h"
#include "ingame/display/CPanelGameUI.h"
#include "leveldata/MapData.h"
#include "match/ControlAssistant.h"
#include "match/GameMain.h"
#include "match/GameMainGates.h"
#include "platform/Reachability.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/ServerItemIndex.h"
#include "playerdata/net/IRVManager.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(Booster);

namespace {

// The kinds below this one are counted in the level statistics sent at the level's end.
constexpr int kCountedKinds = 6;

ServerItemIndex ItemOf(Booster::BoosterType type)
{
    switch (type) {
    case Booster::BoosterType::CandyPack: return ServerItemIndex::BoosterCandyPack;
    case Booster::BoosterType::Shuffle: return ServerItemIndex::BoosterShuffle;
    case Booster::BoosterType::HBomb: return ServerItemIndex::BoosterHBomb;
    case Booster::BoosterType::VBomb: return ServerItemIndex::BoosterVBomb;
    default: return ServerItemIndex::BoosterHammer;
    }
}

Ref<GameObject> ChildObject(Transform& root, std::string_view path)
{
    const Ref<Transform> found = root.Find(path);
    return found ? Ref<GameObject>{found->GetObject()} : Ref<GameObject>{};
}

// The first object of that name anywhere below the root, so that a picture may sit inside a holder.
Ref<Transform> FindBelow(Transform& root, std::string_view name)
{
    for (Transform* const child : root.Children()) {
        if (child->GetObject().Name() == name)
            return Ref<Transform>{*child};
        // A child's whole subtree is searched before its next sibling, so a deep match under an
        // early child wins over a direct child further on.
        if (const Ref<Transform> deeper = FindBelow(*child, name))
            return deeper;
    }
    return {};
}

void SetLayerBelow(GameObject& object, Layer layer)
{
    object.SetLayer(layer);
    for (Transform* const child : object.GetTransform().Children())
        SetLayerBelow(child->GetObject(), layer);
}

CPanelGameUI* Display()
{
    return CPanelGameUI::Instance();
}

void SetBoosterInUse(bool inUse)
{
    if (CPanelGameUI* const display = Display())
        display->isPlayingBoosterItem = inUse;
}

bool BoosterInUse()
{
    const CPanelGameUI* const display = Display();
    return display && display->isPlayingBoosterItem;
}

// A level that takes no booster now: not playing, busy, decided, the computer's turn or its road already joined.
bool LevelRefusesBooster(const GameMain* level)
{
    return !level || !level->isPlaying || !level->CanIWait() || level->isGameResult ||
           level->currentTurn == VSTurn::CPU || level->isConnectedToffeeway;
}

void OpenConnectionLost()
{
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost))
        popup->BaseOpen();
}

} // namespace

void Booster::Describe(Fields<Booster>& f)
{
    f.Field("boosterType", &Booster::boosterType);
    f.Field("buttonAdObj", &Booster::buttonAdObj);
    f.Field("buttonBuy", &Booster::buttonBuy);
    f.Field("buttonNumberObj", &Booster::buttonNumberObj);
    f.Field("CenterPosition", &Booster::CenterPosition);
    f.Field("itemImage", &Booster::itemImage);
    f.Field("selectEffect", &Booster::selectEffect);
    f.Field("selectFail", &Booster::selectFail);
    f.Field("TextBoosterCount", &Booster::TextBoosterCount);
    f.Field("uiIndex", &Booster::uiIndex);
}

Sprite Booster::PictureOf(BoosterType type)
{
    return UIManager::Instance()->GetServerRewardItemTypeSprite(ItemOf(type));
}

int Booster::CountOf(BoosterType type)
{
    const auto kind = static_cast<std::size_t>(type);
    const auto& counts = PlayerDataManager::Instance()->BoosterCount;
    // An unknown kind counts as zero; a negative one turns into a huge index and fails the same
    // test.
    return kind < counts.size() ? static_cast<int>(counts[kind]) : 0;
}

void Booster::OnStart()
{
    Start();
}

void Booster::OnFrame()
{
    if (Input::GetKeyDown(KeyCode::Escape))
        CancelBooster();
}

void Booster::OnDestroy()
{
    // The manager may have gone first when the game quits.
    if (cancelSource && cancelListener != 0)
        cancelSource->RemoveCancelBoosterListener(cancelListener);
    cancelListener = 0;
}

void Booster::Caching()
{
    Transform& root = GetTransform();
    // Fills only the parts that are still empty, so references set through the described fields
    // win over the lookup by name.
    const auto fill = [&root](Ref<GameObject>& part, std::string_view path) {
        if (!part)
            part = ChildObject(root, path);
    };
    fill(buttonBuy, "Button_buy");
    fill(buttonNumberObj, "Button_number");
    fill(selectEffect, "Eff_Item_use");
    fill(selectFail, "Eff_Itemuse_fail");
    if (!CenterPosition)
        CenterPosition = root.Find("bg");
    if (!itemImage)
        if (const Ref<Transform> item = FindBelow(root, "Item"))
            itemImage = item->GetComponent<Image>();
    if (!TextBoosterCount)
        if (const Ref<Transform> text = root.Find("Button_number/Text"))
            TextBoosterCount = text->GetComponent<Text>();
}

void Booster::ForceStart()
{
    Caching();
    if (itemImage)
        if (Sprite picture = PictureOf(boosterType))
            itemImage->SetSprite(std::move(picture));
    SetShown(buttonAdObj, false);
    SetShown(buttonBuy, false);
    const Transform* const parent = GetTransform().Parent();
    // The parent's layer tells where the button sits: it is given to the effect and decides below
    // whether to listen for the cancel.
    const Layer layer = parent ? parent->GetObject().GetLayer() : GetObject().GetLayer();
    if (selectEffect) {
        SetLayerBelow(*selectEffect, layer);
        SetShown(ChildObject(selectEffect->GetTransform(), "Check"), false);
    }
    // Only the in-game bar hears the settings window's cancel; the level-start window's toggles have nothing to cancel.
    if (layer == Layer::UI && cancelListener == 0) {
        cancelSource = UIManager::Instance();
        // The zero test above keeps a second ForceStart from registering twice, and the checked
        // reference makes a late call do nothing once the booster is gone.
        cancelListener = cancelSource->AddCancelBoosterListener([self = Ref<Booster>(this)] {
            if (self)
                self->CancelBooster();
        });
    }
    if (buttonNumberObj)
        SetShown(ChildObject(buttonNumberObj->GetTransform(), "ImageYellow"), true);
}

void Booster::UseBooster(bool isTutorial)
{
    mIsTutorial = isTutorial;
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    SetBoosterInUse(true);
    if (isTutorial)
        onSelect = false;
    if (GameMain::main)
        GameMain::main->SetGameBGFade(true);
}

// Undoes UseBooster but leaves onSelect alone; CancelBoardBooster clears that, which is what ends
// TargetLoop.
void Booster::CancelBooster()
{
    SetLowFrameRate();
    SetBoosterInUse(false);
    if (CPanelGameUI* const display = Display())
        display->UpdateTextBoosterCount();
    if (GameMain::main)
        GameMain::main->SetGameBGFade(false);
}

void Booster::UpdateTextBoosterCount()
{
    const int count = Count();
    SetShown(buttonBuy, count == 0);
    if (TextBoosterCount)
        TextBoosterCount->SetText(std::to_string(count));
}

void Booster::UpdatTextBoosterCountZero()
{
    if (TextBoosterCount)
        TextBoosterCount->SetText("0");
}

bool Booster::CheckEnableBooster(bool isTutorial)
{
    // A tutorial skips the level tests only; the in-use flag and the stock still apply.
    const GameMain* const level = GameMain::main.Get();
    // The turn's own end must be over too: a booster between its steps would run a second turn beside the first.
    if (!isTutorial && (LevelRefusesBooster(level) || !level->isTurnResultEnd))
        return false;
    if (BoosterInUse())
        return false;
    if (Count() > 0)
        return true;
    // With no stock the store opens when online and the connection popup when offline, and this
    // press is refused either way.
    if (IRVManager::Instance()->CurrentNetStatus() != NetStatus::Offline)
        BoosterSeams::OpenItemStore(boosterType);
    else
        OpenConnectionLost();
    return false;
}

bool Booster::CheckEnableBoosterForPreBooster(bool isTutorial)
{
    // Looser than CheckEnableBooster: neither the turn's end nor the in-use flag is tested, and an
    // empty stock while online is refused without opening the store.
    if (!isTutorial && LevelRefusesBooster(GameMain::main.Get()))
        return false;
    if (Count() > 0)
        return true;
    if (IRVManager::Instance()->CurrentNetStatus() == NetStatus::Offline)
        OpenConnectionLost();
    return false;
}

void Booster::CompleteUseBooster()
{
    GameMain* const level = GameMain::main.Get();
    if (level) {
        level->IsGettingItem = true;
        level->IsUseBooster = true;
    }
    SetLowFrameRate();
    const int kind = static_cast<int>(boosterType);
    // Kinds 0 to 5 are counted for the level; kind 6 and up skip this but are still taken from the
    // stock below.
    if (level && kind >= 0 && kind < kCountedKinds)
        ++level->UsedBoosterCount.at(static_cast<std::size_t>(kind));
    AppEventManager::m_TempBox.listUsedBoosterOrder.push_back(boosterType);
    SetBoosterInUse(false);
    // A finished use leaves the booster unselected, so that the next press selects it again.
    onSelect = false;

    PlayerDataManager& player = *PlayerDataManager::Instance();
    const auto index = static_cast<std::size_t>(kind);
    // Clamped, so a stock of 1 becomes 0 and a stock of 0 stays 0. The saving, the label and the
    // analytics event that follow all use the lowered count.
    if (index < player.BoosterCount.size())
        player.BoosterCount[index] = std::max(0, static_cast<int>(player.BoosterCount[index]) - 1);
    player.SaveBoosterData();
    const int left = Count();
    // Shuffle keeps its buy button hidden here even at zero.
    SetShown(buttonBuy, left == 0 && boosterType != BoosterType::Shuffle);
    if (TextBoosterCount)
        TextBoosterCount->SetText(std::to_string(left));

    if (level) {
        level->SetGameBGFade(false);
        level->EventCounter();
    }
    const MapData* const map = MapData::main.get();
    // Without a map or a level the event still goes out, with zeros and an empty list of targets.
    AppEventManager::SendAppEventInGameItemUsed(
        map ? map->gid : 0, left, boosterType, map ? map->moveCount : 0, level ? level->moveCount : 0,
        level ? std::span<const int>{level->countOfEachTargetCount} : std::span<const int>{});
}

void Booster::EffectSelectFail(const Transform& target)
{
    if (!selectFail)
        return;
    // Each miss gets its own clone, and the original stays as the template. The cell's position is
    // converted for the effect camera and its depth dropped, so the mark lies in the plane z = 0.
    const Ref<GameObject> mark = Instantiate(selectFail);
    const Vector3 at = BoosterEffects::OnEffectCamera(target.Position());
    mark->GetTransform().SetPosition({at.x, at.y, 0.f});
    mark->SetActive(true);
    Destroy(Ref<Entity>{*mark}, kSelectFailSeconds);
}

void Booster::OrientationChange(int /*orientation*/)
{
    if (onSelect)
        CancelBooster();
}

void Booster::PressBoardBooster(bool isTutorial, SFXIndex selectSound)
{
    if (onSelect) {
        CancelBooster();
        return;
    }
    if (!CheckEnableBooster(isTutorial))
        return;
    // The qualified call stays with this class's step; a subclass whose own UseBooster leads here
    // would otherwise call itself without end.
    Booster::UseBooster(isTutorial);
    SetShown(selectEffect, true);
    SoundSFX::Play(selectSound);
    StartRoutine(TargetLoop());
}

void Booster::CancelBoardBooster()
{
    Booster::CancelBooster();
    ReleaseHeldChip();
    onSelect = false;
    SetShown(selectEffect, false);
}

Routine Booster::TargetLoop()
{
    onSelect = true;
    for (float idle = 0.f; idle <= kIdleBeforeTarget;) {
        co_await NextFrame{};
        const bool calm = GameMain::main && GameMain::main->CanIWait();
        // Any frame in which the board is busy sets the count back to zero, so the wait runs out
        // only after one unbroken calm stretch. Presses are not read until then.
        idle = calm ? idle + Time::Delta() : 0.f;
        if (!onSelect)
            break;
    }
    for (;;) {
        // Reached too when a cancel broke off the wait above. CancelBoardBooster only clears the
        // flag and does not stop the routine, so the flag has to be read on every pass.
        if (!onSelect) {
            ReleaseHeldChip();
            co_return;
        }
        const GameMain* const level = GameMain::main.Get();
        // A board that turns busy after the wait cancels the selection instead of waiting again.
        if (!level || !level->CanIWait() || level->currentTurn == VSTurn::CPU) {
            CancelBooster();
            co_return;
        }
        // A mouse counts when pressed down, a touch when lifted; TouchCount is tested first
        // because touch 0 exists only then.
        const bool pressed =
            Input::GetMouseButtonDown() || (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended);
        const Ref<Slot> cell =
            pressed && ControlAssistant::main ? ControlAssistant::main->GetSlotFromTouch() : Ref<Slot>{};
        if (cell && AcceptsTarget(*cell)) {
            co_await ActOn(cell);
            co_return;
        }
        // A refused cell gets the mark and the loop goes on, so the player can pick another
        // without spending anything.
        if (cell) {
            EffectSelectFail(cell->GetTransform());
            ReleaseHeldChip();
        }
        // Gives the frame back; without it the endless loop would never let the game go on.
        co_await NextFrame{};
    }
}

Routine Booster::ActOn(Ref<Slot> /*cell*/)
{
    FinishUse();
    co_return;
}

void Booster::FinishUse()
{
    // The booking clears the in-use flag and onSelect before the turn ends, and the held chip is
    // let go before the turn's end is run.
    CompleteUseBooster();
    ReleaseHeldChip();
    if (GameMain::main) {
        GameMain::main->isPlaying = true;
        GameMain::main->TurnEndAfterUsingBooster();
    }
}

void Booster::ReleaseHeldChip()
{
    if (ControlAssistant::main)
        ControlAssistant::main->ReleasePressedChip();
}

void Booster::SetShown(const Ref<GameObject>& part, bool shown)
{
    if (part)
        part->SetActive(shown);
}
