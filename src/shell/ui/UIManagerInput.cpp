/*
 * Turns a released back key into one action and opens the coin and heart shops from the top bar.
 * OnFrame filters the key and OnBackKey offers it to the open window, then the lobby, then the
 * running level. The coin shop opens directly when the purchase service is ready, or through
 * WaitForStore when it is not. From the press on, the add button stays disabled until
 * OffPopupShopCoin gives it back.
 */
#include "app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "match/GameMain.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Reachability.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "popups/settings/PopupSetting.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/IAPManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

namespace {

// How long the coin shop waits for the purchase service to start.
constexpr float kStoreWaitSeconds = 15.f;

// A type that is set while no current window exists counts as nothing open, so the back key still
// reaches the scene.
bool NoWindowOpen(const PopupManager& popups)
{
    return popups.CurrentPopupType == PopupType::PopupNone || !popups.Current();
}

void OpenConnectionLost()
{
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost))
        popup->BaseOpen();
}

} // namespace

void UIManager::OnFrame()
{
    if (!Input::GetKeyUp(KeyCode::Escape) || IsModalLoading)
        return;
    if (PopupManager::Instance()->CurrentPopupType == PopupType::PopupEpisodeDialog)
        return;
    OnBackKey();
}

// The order is the priority: a window takes the key before any scene does, and a scene change
// swallows it. Scenes other than the lobby and the game ignore it.
void UIManager::OnBackKey()
{
    PopupManager& popups = *PopupManager::Instance();
    if (!NoWindowOpen(popups)) {
        popups.HandleBackKey();
        return;
    }
    const SceneControlManager& scenes = *SceneControlManager::Instance();
    if (scenes.IsLoadingScene)
        return;
    if (scenes.CurrentSceneType == SceneType::Lobby) {
        // One press has one consumer: the room's menu, an opened build button or a running show, else the app.
        KXBuildUp::BuildUpManager* const room = KXBuildUp::BuildUpManager::Existing();
        if (!room || !room->OnBackKey())
            Application::Quit();
        return;
    }
    if (scenes.CurrentSceneType != SceneType::Game)
        return;
    const Ref<GameMain> level = GameMain::main;
    // During the bonus time, on the result, or while the level cannot wait, the press is dropped
    // rather than kept for later.
    if (!level || level->isBonusTime || level->isGameResult || !level->CanIWait())
        return;
    // A booster being chosen is cancelled first, so its selection does not stay active beneath the
    // settings window.
    if (!eventCancelBooster.empty())
        CancelBooster();
    if (auto* const settings = popups.Create<PopupSetting>(PopupType::PopupSetting))
        settings->Open(UIOptionButton::OptionMenuType::Game);
}

void UIManager::OnPopupShopCoin(Ref<Button> addButton)
{
    if (PopupManager::Instance()->CurrentPopupType == PopupType::PopupShopCoin)
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    if (Reachability::Status() == NetStatus::Offline) {
        OpenConnectionLost();
        return;
    }
    // Kept only after the offline check, so that early return has no button to restore. Disabling
    // it stops a second press from starting another wait or another shop.
    buttonAddCoin = addButton;
    if (buttonAddCoin)
        buttonAddCoin->SetInteractable(false);
    if (!IAPManager::Instance()->IsStoreInitialized) {
        StartRoutine(WaitForStore());
        return;
    }
    // Set before the shop opens, so that the analytics box already holds these values while it
    // does.
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Null;
    AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Popup;
    PopupManager::Instance()->OpenPopupShopCoin();
    // A shop that could not open leaves nothing to give the button back.
    if (PopupManager::Instance()->CurrentPopupType != PopupType::PopupShopCoin &&
        PopupManager::Instance()->CurrentPopupType != PopupType::PopupStarterPack)
        OffPopupShopCoin();
}

// Shows the veil, starts the service unless it is already starting, and polls it once a frame. The
// veil is taken down before either outcome opens a window.
Routine UIManager::WaitForStore()
{
    ShowLoading();
    co_await NextFrame{};
    IAPManager& store = *IAPManager::Instance();
    if (!store.Initializing)
        store.Initialize();
    // Counts unscaled time, so a slowed or paused game clock does not lengthen the wait. It ends
    // early as soon as the store stops initializing.
    for (float waited = 0.f; waited < kStoreWaitSeconds && store.Initializing; waited += Time::UnscaledDelta())
        co_await NextFrame{};
    HideLoading();
    // The store's own flags decide, not the way the loop ended: a timeout with the store still
    // uninitialized counts as a failure.
    if (!store.IsStoreInitialized || store.IsStoreInitFailed) {
        OffPopupShopCoin();
        OpenConnectionLost();
        co_return;
    }
    StarterPackCloseEventAfterShopCoinButtonPress();
}

void UIManager::StarterPackCloseEventAfterShopCoinButtonPress()
{
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Null;
    AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Popup;
    PopupManager::Instance()->StarterPackCloseEventAfterShopCoinButtonPress();
}

// Does nothing when no button was kept. The reference is not cleared, so a repeated call merely
// enables the same button again.
void UIManager::OffPopupShopCoin()
{
    if (buttonAddCoin)
        buttonAddCoin->SetInteractable(true);
}

void UIManager::OnPressHeartShop()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // The two-hour charge is offered only to a player with no hearts who can still buy it. With 3
    // hearts, or with 0 and the product unavailable, the ordinary heart shop opens.
    const bool shop = player.HeartCount() > 0 || !player.CanBuyHeartCharge2HourProduct();
    if (Popup* const popup =
            PopupManager::Instance()->Create(shop ? PopupType::PopupShopHeart : PopupType::PopupHeartCharge2Hour))
        popup->BaseOpen();
}
