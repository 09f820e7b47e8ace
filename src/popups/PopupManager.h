#pragma once

#include "engine/tween/Tween.h"
#include "popups/PopupType.h"
#include "shell/MonoSingleton.h"

#include <map>
#include <string>
#include <vector>

class Camera;
class Canvas;
class CanvasScaler;
class EventTrigger;
class GameObject;
class Image;
class Popup;
class Transform;

// The registry of window templates: a type and the template at the same index of the two lists.
class PopupList final : public Component {
public:
    static void Describe(Fields<PopupList>& f);

    void OnCreate() override;

    // Null for a type without a template.
    Ref<GameObject> GetPopup(PopupType type) const;

    std::map<PopupType, Ref<GameObject>> dicPopupList;
    std::vector<Ref<GameObject>> listPopupObject;
    std::vector<PopupType> listPopupType;
};

// Turns a window type into a window and keeps the open ones stacked, the current one on top, with the dark blocker
// directly beneath it. It lives in the first scene for the whole run. Windows reach it only through AddOpenedPopup,
// SetBlocking and Close; everyone else opens windows with Create and then the window's own Open or BaseOpen.
// At its creation it also answers the level's and the analytics' questions about windows.
class PopupManager final : public MonoSingleton<PopupManager> {
public:
    static constexpr float kBlockerAlpha = 0.3f;
    static constexpr float kBlockerShowSeconds = 0.2f;
    static constexpr float kBlockerHideSeconds = 0.3f;
    static constexpr std::size_t kLobbyShownAtMost = 2;

    static void Describe(Fields<PopupManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The window of the type, made inactive under the window group; the current window when it has that type
    // already. Null for a type without a template. A window queued for the lobby waits for ShowArrangedPopupAtLobby.
    Popup* Create(PopupType type, bool checkingLobbyPriority = false);
    template <class T>
    T* Create(PopupType type, bool checkingLobbyPriority = false)
    {
        return dynamic_cast<T*>(Create(type, checkingLobbyPriority));
    }

    void AddOpenedPopup(Popup* popup);
    void SetBlocking(Popup* popupData, bool touchBlock, bool show);
    // Closes the top window and opens the one below it again.
    void Close();
    // Closes this window: the top one as Close does, one further down without disturbing the top.
    void Close(Popup* popup);
    void CloseAllPopup(bool UseCloseEvent);
    Popup* OpenCommonPopup(PopupType type, const std::string& title, const std::string& message);
    void ShowArrangedPopupAtLobby();
    void OnPressBlocker();
    void EnableBackCloseEvent();
    void DisableBackCloseEvent();
    void OpenPopupShopCoin();
    void StarterPackCloseEventAfterShopCoinButtonPress();

    // The window on top, when it is alive.
    Popup* Current() const;
    // The back key's action on windows: true when a window took it.
    bool HandleBackKey();
    // Whether the blocker shows now, and whether a tap on it is heard.
    bool IsBlockerShown() const;
    bool IsBlockerHeard() const { return blockerHeard; }

    bool IsActive = false;
    Ref<GameObject> PrefabPopupList;
    Ref<PopupList> m_PopupList;
    PopupType CurrentPopupType = PopupType::PopupNone;
    Ref<Popup> CurrentPopup;
    Ref<Camera> PopupCamera;
    Ref<GameObject> ObjBackBlocking;
    Ref<EventTrigger> EventTriggerBackBlocking;
    Ref<Transform> ParentPopupGroup;
    std::vector<Ref<Popup>> listOpenedPopupObject;
    Ref<Canvas> popupCanvas;
    Ref<CanvasScaler> popupCanvasScaler;
    Ref<Image> imageBackBlocking;
    std::vector<Ref<Popup>> listPriorityPopupAtLobby;

private:
    void RefreshCanvasScaler();
    void PlaceBlockerUnder(Popup& popup);
    void FadeBlockerAway();
    void ResetCurrent();
    void FinishPendingCloses();
    void InstallSeams();

    Tween blockerFade;
    bool blockerHeard = false;
};
