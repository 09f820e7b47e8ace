/*
 * Makes the windows, keeps them as a stack and moves a single blocker beneath the top one. Create
 * builds an inactive window from the PopupList prefab for its type; the caller sets its events and
 * opens it, and AddOpenedPopup puts it on top of listOpenedPopupObject as the current window.
 * Close destroys the current one and reopens the one below, or fades the blocker out when none is
 * left. InstallSeams gives the match, analytics and network code functions that reach these
 * windows, and OnDestroy takes them back.
 */
#include "popups/PopupManager.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "match/MatchSeams.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetSeams.h"
#include "popups/Popup.h"
#include "popups/PopupCommon.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameMessage.h"
#include "popups/PopupGameOver.h"
#include "popups/episode/PopupSelectEpisode.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <ranges>

REGISTER_COMPONENT(PopupList);
REGISTER_COMPONENT(PopupManager);

void PopupList::Describe(Fields<PopupList>& f)
{
    f.Field("listPopupObject", &PopupList::listPopupObject);
    f.Field("listPopupType", &PopupList::listPopupType);
}

// Pairs the two lists by position. Surplus entries of the longer list are ignored, and if a type
// appears twice the later prefab wins.
void PopupList::OnCreate()
{
    dicPopupList.clear();
    for (std::size_t i = 0; i < listPopupType.size() && i < listPopupObject.size(); ++i)
        dicPopupList[listPopupType[i]] = listPopupObject[i];
}

Ref<GameObject> PopupList::GetPopup(PopupType type) const
{
    const auto found = dicPopupList.find(type);
    return found == dicPopupList.end() ? Ref<GameObject>{} : found->second;
}

void PopupManager::Describe(Fields<PopupManager>& f)
{
    f.Field("PrefabPopupList", &PopupManager::PrefabPopupList);
    f.Field("PopupCamera", &PopupManager::PopupCamera);
    f.Field("ObjBackBlocking", &PopupManager::ObjBackBlocking);
    f.Field("EventTriggerBackBlocking", &PopupManager::EventTriggerBackBlocking);
    f.Field("ParentPopupGroup", &PopupManager::ParentPopupGroup);
    f.Field("popupCanvas", &PopupManager::popupCanvas);
    f.Field("popupCanvasScaler", &PopupManager::popupCanvasScaler);
    f.Operation("OnPressBlocker", &PopupManager::OnPressBlocker);
}

void PopupManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // Without a registry m_PopupList stays empty, and Create then returns null for types it would
    // have to look up.
    if (PrefabPopupList)
        if (const Ref<GameObject> registry = Instantiate(PrefabPopupList, GetTransform()))
            m_PopupList = registry->GetComponent<PopupList>();
    InstallSeams();
}

void PopupManager::OnStart()
{
    if (ObjBackBlocking) {
        ObjBackBlocking->SetActive(false);
        imageBackBlocking = ObjBackBlocking->GetComponent<Image>();
    }
    if (EventTriggerBackBlocking)
        EventTriggerBackBlocking->AddListener(EventTriggerType::PointerClick,
                                              Callback<const PointerEvent&>{this, [this](const PointerEvent&) {
                                                                                // The listener stays attached for good;
                                                                                // blockerHeard, set through SetBlocking, decides
                                                                                // whether a click counts.
                                                                                if (blockerHeard)
                                                                                    OnPressBlocker();
                                                                            }});
}

void PopupManager::OnDestroy()
{
    MatchSeams::openStartMessage = {};
    MatchSeams::openClearPopup = {};
    MatchSeams::openGameOver = {};
    MatchSeams::openQuitConfirm = {};
    MatchSeams::closeAllPopups = {};
    MatchSeams::isPopupOpen = {};
    AppEventSeams::Instance().currentPopupName = [] { return std::string{}; };
    NetSeams::Instance().showNewEpisodes = [](const std::string&, const std::string&) {};
}

// A missing window must not stall the match: where one cannot be made, the action it would have
// carried runs at once. For the quit question that counts as a yes.
void PopupManager::InstallSeams()
{
    MatchSeams::openStartMessage = [](MatchSeams::Action onClose) {
        Popup* const popup = Instance()->Create(PopupType::PopupGameMessageStart);
        if (!popup) {
            onClose();
            return;
        }
        popup->SetCloseEvent(std::move(onClose)).BaseOpen();
    };
    MatchSeams::openClearPopup = [](MatchSeams::Action onClose) {
        Popup* const popup = Instance()->Create(PopupType::PopupGameClear);
        if (!popup) {
            onClose();
            return;
        }
        // The same action serves both ways out, so it is copied into each and not moved.
        popup->SetBlocking(false, false).SetDisableBackKey().SetOKEvent(onClose).SetCloseEvent(onClose).BaseOpen();
    };
    MatchSeams::openGameOver = [](MatchSeams::Action onGiveUp) {
        Popup* const popup = Instance()->Create(PopupType::PopupGameOver);
        if (!popup) {
            onGiveUp();
            return;
        }
        popup->SetBlocking(false, true).SetCloseEvent(std::move(onGiveUp)).BaseOpen();
    };
    MatchSeams::openQuitConfirm = [](MatchSeams::Action onYes) {
        Popup* const popup = Instance()->Create(PopupType::PopupGameQuit);
        if (!popup) {
            onYes();
            return;
        }
        popup->SetOKEvent(std::move(onYes)).BaseOpen();
    };
    MatchSeams::closeAllPopups = [] { Instance()->CloseAllPopup(false); };
    MatchSeams::isPopupOpen = [] { return Instance()->Current() != nullptr; };
    AppEventSeams::Instance().currentPopupName = [] {
        const Popup* const top = Instance()->Current();
        return top ? std::string{top->Type().name} : std::string{};
    };
    // The news of new episodes leads, on its OK, to the story list one card past the last finished episode.
    NetSeams::Instance().showNewEpisodes = [](const std::string& title, const std::string& text) {
        // The news is already open when it is returned, so its OK action is attached afterwards.
        Popup* const news = Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, title, text);
        if (!news)
            return;
        news->SetOKEvent([] {
            KXBuildUp::PopupSelectEpisode::CurrentEpisodeType = KXBuildUp::SelectEpisodeType::Normal;
            auto* const list = Instance()->Create<KXBuildUp::PopupSelectEpisode>(PopupType::PopupSelectEpisode);
            if (!list)
                return;
            list->SetBlocking(false, true);
            list->nextPanel = true;
            list->BaseOpen();
        });
    };
}

Popup* PopupManager::Current() const
{
    return CurrentPopup ? CurrentPopup.Get() : nullptr;
}

void PopupManager::FinishPendingCloses()
{
    // A window still sliding out has taken its way out already; it goes now, and its action with it.
    if (Popup* const current = Current())
        current->CheckAnimateOKEvent();
    // Current is asked again because the first check may have closed the window and brought up
    // another.
    if (Popup* const current = Current())
        current->CheckAnimateCloseEvent();
}

Popup* PopupManager::Create(PopupType type, bool checkingLobbyPriority)
{
    FinishPendingCloses();
    // Asking for the type already on top gives back that very window, with its state and blocking
    // untouched and no new entry in the lobby list. Callers must be ready for a window that is
    // already open.
    if (Popup* const current = Current(); current && type == CurrentPopupType)
        return current;
    const Ref<GameObject> source = m_PopupList ? m_PopupList->GetPopup(type) : Ref<GameObject>{};
    // Looked up before anything is hidden, so an unknown type leaves the current window visible.
    if (!source)
        return nullptr;
    if (Popup* const current = Current(); current && current->MainView)
        current->MainView->SetActive(false);

    const Ref<GameObject> made = Instantiate(source, ParentPopupGroup);
    if (!made)
        return nullptr;
    // Kept inactive so that the caller can set blocking and events before BaseOpen. Until
    // AddOpenedPopup runs, the window below still counts as the current one.
    made->SetActive(false);
    Popup* const popup = made->GetComponent<Popup>().Get();
    if (!popup) {
        DestroyNow(made);
        return nullptr;
    }
    RefreshCanvasScaler();
    made->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    popup->popupType = type;
    // The default is a visible blocker that hears clicks; callers change it with their own
    // SetBlocking before opening.
    SetBlocking(popup, true, true);
    if (checkingLobbyPriority)
        listPriorityPopupAtLobby.emplace_back(popup);
    return popup;
}

void PopupManager::AddOpenedPopup(Popup* popup)
{
    if (!popup)
        return;
    // Removed first so that a window opened again is listed once and on top: with A and B listed,
    // adding A gives B, A.
    std::erase(listOpenedPopupObject, Ref<Popup>{popup});
    CurrentPopup = popup;
    CurrentPopupType = popup->popupType;
    listOpenedPopupObject.emplace_back(popup);
}

void PopupManager::RefreshCanvasScaler()
{
    if (!popupCanvasScaler)
        return;
    popupCanvasScaler->SetEnabled(false);
    popupCanvasScaler->SetEnabled(true);
}

void PopupManager::PlaceBlockerUnder(Popup& popup)
{
    if (!ObjBackBlocking)
        return;
    Transform& blocker = ObjBackBlocking->GetTransform();
    Transform& window = popup.GetTransform();
    if (blocker.Parent() != window.Parent())
        return;
    const int windowAt = window.SiblingIndex();
    const int blockerAt = blocker.SiblingIndex();
    // Taking the blocker from below the window shifts the window down by one. With the blocker at
    // 0 and the window at 3, index 2 puts it right beneath; from 5 it goes to 3 and pushes the
    // window up to 4.
    blocker.SetSiblingIndex(blockerAt < windowAt ? windowAt - 1 : windowAt);
}

// The two switches are separate: touchBlock decides whether a click on the blocker is heard, show
// whether the blocker is there at all. Both are stored in the window so that Close can restore
// them when it comes back on top.
void PopupManager::SetBlocking(Popup* popupData, bool touchBlock, bool show)
{
    if (!popupData)
        return;
    popupData->enabledTouchBlock = touchBlock;
    popupData->enabledBackBlocking = show;
    if (touchBlock)
        EnableBackCloseEvent();
    else
        DisableBackCloseEvent();
    PlaceBlockerUnder(*popupData);
    // A fade-out still running would switch the blocker off at its end, under the window that now
    // needs it.
    blockerFade.Kill();
    if (!ObjBackBlocking)
        return;
    if (!show) {
        ObjBackBlocking->SetActive(false);
        return;
    }
    ObjBackBlocking->SetActive(true);
    if (imageBackBlocking) {
        // FadeBlockerAway turns this off, so it has to be turned on again for each showing.
        imageBackBlocking->SetRaycastTarget(true);
        Color color = imageBackBlocking->GetColor();
        color.a = 0.f;
        imageBackBlocking->SetColor(color);
        blockerFade = Tweens::FadeTo(imageBackBlocking, kBlockerAlpha, kBlockerShowSeconds);
    }
}

bool PopupManager::IsBlockerShown() const
{
    return ObjBackBlocking && ObjBackBlocking->IsActiveSelf();
}

void PopupManager::EnableBackCloseEvent()
{
    blockerHeard = true;
}

void PopupManager::DisableBackCloseEvent()
{
    blockerHeard = false;
}

void PopupManager::FadeBlockerAway()
{
    blockerFade.Kill();
    if (!ObjBackBlocking)
        return;
    // Without an image to fade, or with the blocker already off, there is nothing to animate and
    // it is simply switched off.
    if (!imageBackBlocking || !ObjBackBlocking->IsActiveSelf()) {
        ObjBackBlocking->SetActive(false);
        return;
    }
    // A fading blocker has no window above it, and must not swallow a tap meant for the screen below.
    imageBackBlocking->SetRaycastTarget(false);
    const Ref<GameObject> blocker = ObjBackBlocking;
    blockerFade = Tweens::FadeTo(imageBackBlocking, 0.f, kBlockerHideSeconds).OnComplete(this, [blocker] {
        if (blocker)
            blocker->SetActive(false);
    });
}

void PopupManager::ResetCurrent()
{
    CurrentPopupType = PopupType::PopupNone;
    CurrentPopup = {};
}

// Closes the current window without running its close action; CloseAllPopup does that itself when
// asked. With A below B, B is destroyed and A is opened again with its own blocking.
void PopupManager::Close()
{
    if (Popup* const current = Current()) {
        // Moved to the back of the group before the window goes; SetBlocking places it anew if
        // another window follows.
        if (ObjBackBlocking && ParentPopupGroup && ObjBackBlocking->GetTransform().Parent() == ParentPopupGroup.Get())
            ObjBackBlocking->GetTransform().SetAsFirstSibling();
        current->SoundPlayHide();
        std::erase(listOpenedPopupObject, CurrentPopup);
        std::erase(listPriorityPopupAtLobby, CurrentPopup);
        DestroyNow(current->GetObject());
    }
    std::erase_if(listOpenedPopupObject, [](const Ref<Popup>& popup) { return !popup; });
    if (!listOpenedPopupObject.empty()) {
        const Ref<Popup> below = listOpenedPopupObject.back();
        // Taken off the list because it is about to be opened again, and AddOpenedPopup lists a
        // window as it opens.
        listOpenedPopupObject.pop_back();
        if (below) {
            SetBlocking(below.Get(), below->enabledTouchBlock, below->enabledBackBlocking);
            RefreshCanvasScaler();
            below->BaseOpen();
            return;
        }
    }
    IsActive = false;
    FadeBlockerAway();
    ResetCurrent();
}

void PopupManager::Close(Popup* popup)
{
    if (!popup || popup == Current()) {
        Close();
        return;
    }
    // A window further down asked: it goes alone, and the top window keeps its place and its blocker.
    const Ref<Popup> asked = popup;
    std::erase(listOpenedPopupObject, asked);
    std::erase(listPriorityPopupAtLobby, asked);
    popup->SoundPlayHide();
    DestroyNow(popup->GetObject());
    // Only when no window remains does the blocker go; otherwise the top window still needs it.
    if (!Current() && listOpenedPopupObject.empty()) {
        IsActive = false;
        FadeBlockerAway();
        ResetCurrent();
    }
}

void PopupManager::CloseAllPopup(bool UseCloseEvent)
{
    // Counted beforehand, since a close action may open new windows and the loop would otherwise
    // follow them. Those left after it are destroyed below without their actions.
    const std::size_t count = listOpenedPopupObject.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Popup* const top = Current();
        // Copied out before Close destroys the window that owns it, and run afterwards, when the
        // window is already off the stack.
        Popup::Action action = (UseCloseEvent && top) ? top->eventClose : Popup::Action{};
        Close();
        if (action)
            Log::Guard("a window's close action", action);
    }
    for (const Ref<Popup>& popup : listOpenedPopupObject)
        if (popup)
            DestroyNow(popup->GetObject());
    listOpenedPopupObject.clear();
    IsActive = false;
    FadeBlockerAway();
    ResetCurrent();
}

Popup* PopupManager::OpenCommonPopup(PopupType type, const std::string& title, const std::string& message)
{
    PopupCommon* const common = Create<PopupCommon>(type);
    if (common)
        common->Open(title, message, {});
    return common;
}

// Thins out the windows created for the lobby. Those marked important all stay; ordinary ones fill
// up to kLobbyShownAtMost only if at most one important window exists. The rest are destroyed, and
// no close action is run for them here.
void PopupManager::ShowArrangedPopupAtLobby()
{
    if (listPriorityPopupAtLobby.empty())
        return;
    std::vector<Ref<Popup>> queue = listPriorityPopupAtLobby;
    // Lower numbers come first, and the stable sort keeps equal ones in the order they were
    // created.
    std::ranges::stable_sort(queue, {}, [](const Ref<Popup>& popup) { return popup ? popup->PriorityAtLobby : 0; });

    std::vector<Ref<Popup>> shown;
    for (const Ref<Popup>& popup : queue)
        if (popup && popup->ImportantPriorityAtLobby)
            shown.push_back(popup);
    if (shown.size() <= 1)
        for (const Ref<Popup>& popup : queue) {
            if (shown.size() >= kLobbyShownAtMost)
                break;
            if (popup && !popup->ImportantPriorityAtLobby)
                shown.push_back(popup);
        }

    for (const Ref<Popup>& popup : queue) {
        if (!popup || std::ranges::find(shown, popup) != shown.end())
            continue;
        std::erase(listOpenedPopupObject, popup);
        DestroyNow(popup->GetObject());
    }
    std::erase_if(listOpenedPopupObject, [](const Ref<Popup>& popup) { return !popup; });
    listPriorityPopupAtLobby.clear();

    if (listOpenedPopupObject.empty()) {
        IsActive = false;
        FadeBlockerAway();
        ResetCurrent();
        return;
    }
    // Priority decides which windows survive, but the order of opening decides which is on top:
    // the last one still listed.
    Popup& top = *listOpenedPopupObject.back();
    CurrentPopup = &top;
    CurrentPopupType = top.popupType;
    // Create hid this view when a newer window was made over it; if that one has just been
    // removed, the view must be shown again.
    if (top.MainView)
        top.MainView->SetActive(true);
    // The blocker may have stood under a window that was just pruned.
    SetBlocking(&top, top.enabledTouchBlock, top.enabledBackBlocking);
}

void PopupManager::OnPressBlocker()
{
    // A click has to pass two tests: the blocker must be listening, and the window itself must
    // allow closing this way.
    if (Popup* const current = Current(); current && current->UseClosingByBlocker)
        current->OnEventClose();
}

bool PopupManager::HandleBackKey()
{
    Popup* const current = Current();
    if (!current)
        return false;
    if (CurrentPopupType != PopupType::PopupEpisodeDialog && !current->DisableBackKey)
        current->OnEventClose();
    // Reported as handled even if the window ignored it, so the key does not reach the screen
    // below while a window is up.
    return true;
}

void PopupManager::OpenPopupShopCoin()
{
    const bool inGame = AppEventSeams::Instance().currentSceneType() == SceneType::Game;
    // In a level the starter pack comes first and the shop follows from its close action. If the
    // pack is not available or its window cannot be made, the shop opens directly.
    if (inGame && PlayerDataManager::Instance()->IsStarterPackAvailable())
        if (Popup* const pack = Create(PopupType::PopupStarterPack)) {
            pack->SetCloseEvent([] { Instance()->StarterPackCloseEventAfterShopCoinButtonPress(); }).BaseOpen();
            return;
        }
    StarterPackCloseEventAfterShopCoinButtonPress();
}

void PopupManager::StarterPackCloseEventAfterShopCoinButtonPress()
{
    if (Popup* const shop = Create(PopupType::PopupShopCoin))
        shop->SetCloseEvent([] { UIManager::Instance()->OffPopupShopCoin(); }).BaseOpen();
}
