#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"
#include "meta/build/EpisodePrefab.h"

class Image;
class RectTransform;
class Text;

namespace KXBuildUp {

// Which of the build effects a step shows: the number in the effect's template name is this plus one.
enum class BuildUpEffectType { Install = 0, Select = 1, Finally = 2 };

// The build button of one decoration object. Step 1 is the small bobbing button over the room; a tap opens step 2,
// an info panel with the object's name and price, whose icon the player drags onto the panel's target to build.
class BuildButtonEvent final : public Component {
public:
    static void Describe(Fields<BuildButtonEvent>& f);

    static constexpr float kBobHeight = 9.f;
    static constexpr float kBobSeconds = 1.f;
    static constexpr float kBobDelayAtMost = 0.8f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCompleteSeconds = 0.2f;

    void OnStart() override;
    void OnFrame() override;

    // 0 shows the small button, any other step the opened one with its blocker.
    void SetActive(int step);
    void TweenAnimationStep1Button();
    void OnPressBuildButton();
    // The icon was dropped on the target: builds when the player has the coins.
    void OnDropIcon();
    void BuildCompleteEvent();
    // The back key while the opened button shows and no tutorial runs: it closes. True when this button took it.
    bool OnBackKey();
    bool IsOpened() const;

    int objectIndex = 0;
    Ref<GameObject> ObjBlocker;
    Ref<Image> ImageIcon;
    Ref<Image> ImageIcon2;
    Ref<Text> TextObjectName;
    Ref<Text> TextObjectPrice;
    Ref<GameObject> ObjStep1;
    Ref<GameObject> ObjStep2;
    Ref<RectTransform> ObjStep2InfoPanel;
    Ref<RectTransform> ObjStep2Arrow;
    Ref<GameObject> EffDragOK;
    Ref<GameObject> ObjDragIcon;
    Ref<GameObject> ObjTarget;
    // The quarter of the screen that the button is in, from the middle.
    Vector2 lt{-1.f, 1.f};
    Vector2 rt{1.f, 1.f};
    Vector2 lb{-1.f, -1.f};
    Vector2 rb{1.f, -1.f};
    EpisodePrefabData episodePrefabData;
    Tween step1ButtonTweener;

private:
    void CloseStep2(bool showInterface);
    bool started = false;
};

// The icon of an opened build button, which follows the pointer while dragged and goes back to its place after.
class BuildButtonDragEvent final : public Component, public PointerHandler {
public:
    static void Describe(Fields<BuildButtonDragEvent>& f);

    bool Handles(Gesture gesture) const override { return gesture == Gesture::Drag; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDisable() override;

    Ref<BuildButtonEvent> baseEvent;
    Vector2 basePosition;

private:
    void Return();
    bool dragging = false;
};

// The target of an opened build button: it glows while an icon is held over it and builds when one is dropped.
class BuildButtonDropEvent final : public Component, public PointerHandler {
public:
    static void Describe(Fields<BuildButtonDropEvent>& f);

    void OnStart() override;
    bool Handles(Gesture gesture) const override { return gesture == Gesture::Hover || gesture == Gesture::Drop; }
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnDrop(const PointerEvent& event) override;

    Ref<GameObject> EffDragOK;
    Ref<Image> image;
    Color onColor{1.f, 0.f, 0.f, 1.f};
    Color offColor{1.f, 1.f, 1.f, 1.f};
};

// The floating "not enough soft coins" note, which rises and fades away.
class NeedSoftCoinMessage final : public Component {
public:
    static void Describe(Fields<NeedSoftCoinMessage>& f);

    static constexpr float kRise = 110.f;

    // A copy of the manager's template under its message panel, saying how many soft coins the step needs.
    static void Create(int needSoftCoin);
    void OnStart() override;

    Ref<Text> TextNeedCoinValue;
    float animationTime = 1.f;
    Ease easeType = Ease::OutQuad;
};

} // namespace KXBuildUp
