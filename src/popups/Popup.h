#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "popups/PopupType.h"
#include "shell/widgets/UITweenList.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Text;

// The layout variants that a window can switch between, by login state and hearts.
enum class LayoutType {
    None = 0,
    Logout_NoFreeLife_NotFullLife = 1,
    Logout_NoFreeLife_FullLife = 2,
    Logout_FreeLife_NotFullLife = 3,
    Logout_FreeLife_FullLife = 4,
    Login_NoFreeLife_NotFullLife = 5,
    Login_NoFreeLife_FullLife = 6,
    Login_FreeLife_NotFullLife = 7,
    Login_FreeLife_FullLife = 8,
    Max = 9,
};

constexpr std::string_view EnumNames(LayoutType)
{
    return "None Logout_NoFreeLife_NotFullLife Logout_NoFreeLife_FullLife Logout_FreeLife_NotFullLife "
           "Logout_FreeLife_FullLife Login_NoFreeLife_NotFullLife Login_NoFreeLife_FullLife Login_FreeLife_NotFullLife "
           "Login_FreeLife_FullLife Max";
}

// One layout variant: the object it shows, where it stands (local x, y, width, height; all zero keeps the template's
// place) and the variant it belongs to.
struct PopupLayout {
    static void Describe(Fields<PopupLayout>& f);

    Ref<GameObject> obj;
    std::array<float, 4> posAndScale{};
    LayoutType type = LayoutType::None;
};

// The base of every window. The popup manager makes it from its template, inactive; its opener fills it in and calls
// BaseOpen (or the window's own Open), and the manager destroys it when it closes. It slides up from below, pops its
// chosen objects in one after another with their sounds, and slides away again when it closes. Its owner attaches
// the action that runs after each way out (OK, negative, close); the action runs once the window is gone, so it may
// open the next one. A window that is closing hears no further button, OK or close.
class Popup : public Component {
public:
    using Action = std::function<void()>;

    static constexpr float kSlideFromY = -720.f;
    static constexpr float kButtonPopSeconds = 0.3f;
    static constexpr float kListStep = 0.1f;
    static constexpr float kFollowSlideDelay = 0.2f;

    static void Describe(Fields<Popup>& f);

    Popup();

    void OnStart() override {}
    void OnEnable() override {}
    virtual void SoundPlayShow();
    virtual void SoundPlayHide();
    virtual void OnEventOK();
    virtual void OnEventNegative();
    virtual void OnEventClose();

    Popup& SetBlocking(bool touchBlock, bool show);
    Popup& SetDisableBackKey();
    Popup& SetCloseEvent(Action action);
    Popup& SetOKEvent(Action action);
    Popup& SetNegativeEvent(Action action);

    void BaseOpen();
    void CheckAnimateOKEvent();
    void CheckAnimateCloseEvent();
    void ChangeLayout(LayoutType type);
    void SetLayout(LayoutType type, Ref<GameObject> obj, std::array<float, 4> posAndScale);

    // Gives the label words of the window's own; the template's localised words no longer replace them.
    static void SetOwnText(const Ref<Text>& label, const std::string& value);
    // Whether a way out was taken; from then on the window's buttons do nothing.
    bool IsClosing() const { return closing; }

    int PriorityAtLobby = 0;
    bool ImportantPriorityAtLobby = true;
    Ref<GameObject> MainView;
    std::vector<Ref<GameObject>> CloseTweeningButtons;
    std::vector<Ref<GameObject>> DefaultTweeningButtons;
    std::map<const GameObject*, Vector3> dicTweeningBaseScale;
    bool DoBackBlur = true;
    bool UseClosingByBlocker = true;
    Action eventClose;
    Action eventNegative;
    Action eventOK;
    std::vector<Ref<GameObject>> layoutObjects;
    std::vector<PopupLayout> layouts;
    std::vector<Ref<GameObject>> ListTweenObjects;
    float listTweenObjectsDelay = 0.f;
    PopupType popupType = PopupType::PopupNone;
    Vector3 orgScale{1.f, 1.f, 1.f};
    DateTime PopupOpenDateTime;
    bool ShowOpenCloseTweenEffect = true;
    float totalListDelay = 0.f;
    float tweeningMaxDelay = 0.f;
    std::vector<TweeningPopupObject> tweeningObjects;
    float tweenTimeToOpen = 0.5f;
    float tweenTimeToClose = 0.25f;
    bool DisableBackKey = false;
    bool enabledTouchBlock = true;
    bool enabledBackBlocking = true;
    bool enableOpenCloseSound = true;
    bool doingCloseAnimate = false;
    bool doingOKEventAnimate = false;

protected:
    // Runs the action of a way out after the window is gone.
    static void RunAction(const Action& action);
    void TweenScaleObject(Ref<GameObject> obj, float duration, float delay);

private:
    void StartOpenAnimation();
    void SlideOut(bool isOK);
    void FinishSlide(bool isOK);

    bool closing = false;
};

// Sits on a window's close button, which rises into place as the window opens.
class AnimatePopupCloseButton final : public Component {
public:
    static constexpr float kRiseSeconds = 0.4f;

    static void Describe(Fields<AnimatePopupCloseButton>& f);

    void OnStart() override;
};
