/*
 * Covers the screen before a scene change and uncovers it afterwards. StartSceneChangeEffect shows
 * one panel, remembers its canvas group and waits for the closing look that belongs to the effect.
 * FadeOut or FadeOutForCurtain later works on that remembered group and turns the whole object
 * off, so a closing must come before an opening. The effect's numeric value is the panel's index
 * in ObjectPanels, so the order of that array must match the enum.
 */
#include "shell/ui/UISceneLoading.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

REGISTER_COMPONENT(UISceneLoading);

namespace {

constexpr std::string_view kPaintTrigger = "Paint";
constexpr std::string_view kCurtainClose = "Close";
constexpr std::string_view kCurtainOpen = "Open";

// Gives an empty reference for a missing panel, so callers need to test only the figure.
Ref<Figure> CurtainOf(const Ref<GameObject>& panel)
{
    return panel ? panel->GetComponentInChildren<Figure>(true) : Ref<Figure>{};
}

} // namespace

void UISceneLoading::Describe(Fields<UISceneLoading>& f)
{
    f.Field("FadeInDefaultTimes", &UISceneLoading::FadeInDefaultTimes);
    f.Field("ObjectPanels", &UISceneLoading::ObjectPanels);
}

// The panels start hidden, whatever state the scene was saved in.
void UISceneLoading::OnCreate()
{
    for (const Ref<GameObject>& panel : ObjectPanels)
        if (panel)
            panel->SetActive(false);
}

void UISceneLoading::ReadAhead(SceneChangeEffect effect) const
{
    // These two values name no cover and must be turned away before the value serves as an index.
    if (effect == SceneChangeEffect::None || effect == SceneChangeEffect::Max)
        return;
    if (const Ref<GameObject>& panel = ObjectPanels[static_cast<std::size_t>(effect)])
        for (const Ref<Image>& image : panel->GetComponentsInChildren<Image>(true))
            Painter::Expect(image->GetSprite().Page());
}

Routine UISceneLoading::StartSceneChangeEffect(SceneChangeEffect effect, Color fadeColor)
{
    if (effect == SceneChangeEffect::None || effect == SceneChangeEffect::Max)
        co_return;
    GetObject().SetActive(true);
    // Turns off the panel of the previous change as well, since the opening routines leave it
    // active under the inactive object.
    for (const Ref<GameObject>& panel : ObjectPanels)
        if (panel)
            panel->SetActive(false);
    const Ref<GameObject> panel = ObjectPanels[static_cast<std::size_t>(effect)];
    if (panel) {
        panel->SetActive(true);
        // Empty when the panel carries no canvas group; the closing then runs without alpha
        // changes, and FadeOut hides the object at once.
        currentCanvasGroup = panel->GetComponent<CanvasGroup>();
    }
    switch (effect) {
    case SceneChangeEffect::Color: co_await CloseColor(fadeColor); break;
    case SceneChangeEffect::PaintRoller: co_await ClosePaintRoller(); break;
    case SceneChangeEffect::Curtain: co_await CloseCurtain(); break;
    default: break;
    }
}

// The colour goes to the panel's image while the canvas group carries the fade, so any alpha in
// the given colour multiplies with the group's.
Routine UISceneLoading::CloseColor(Color fadeColor)
{
    const float fadeInTime = FadeInDefaultTimes;
    if (const Ref<GameObject> panel = ObjectPanels[static_cast<std::size_t>(SceneChangeEffect::Color)])
        if (const Ref<Image> image = panel->GetComponentInChildren<Image>(true))
            image->SetColor(fadeColor);
    fadeDeltaTime = 0.f;
    float alpha = 0.f;
    if (currentCanvasGroup)
        currentCanvasGroup->SetAlpha(alpha);
    while (alpha < 1.f) {
        // The cap lets alpha reach exactly 1 and end the loop. With 0.6 seconds, 0.15 elapsed
        // gives 0.25; a duration of zero gives 1 on the first pass.
        fadeDeltaTime = std::min(fadeDeltaTime + Time::Delta(), fadeInTime);
        alpha = fadeInTime > 0.f ? Lerp(0.f, 1.f, fadeDeltaTime / fadeInTime) : 1.f;
        if (currentCanvasGroup)
            currentCanvasGroup->SetAlpha(alpha);
        // Waits after the last step too, so a frame passes at full cover before the scene control
        // goes on.
        co_await NextFrame{};
    }
}

Routine UISceneLoading::ClosePaintRoller()
{
    SoundSFX::Play(SFXIndex::BlueprintPaper);
    // An earlier FadeOut leaves its group at alpha 0, so the cover would stay invisible without
    // this reset.
    if (currentCanvasGroup)
        currentCanvasGroup->SetAlpha(1.f);
    if (const Ref<GameObject> panel = ObjectPanels[static_cast<std::size_t>(SceneChangeEffect::PaintRoller)])
        if (const Ref<Animator> animator = panel->GetComponentInChildren<Animator>(true))
            animator->SetTrigger(kPaintTrigger);
    // Nothing here asks the animator whether it has finished; the constant must be long enough for
    // the clip.
    co_await Seconds{kPaintRollerSeconds};
}

Routine UISceneLoading::CloseCurtain()
{
    if (currentCanvasGroup)
        currentCanvasGroup->SetAlpha(1.f);
    SoundSFX::Play(SFXIndex::SceneChangeEffectCurtainClose);
    const Ref<Figure> curtain = CurtainOf(ObjectPanels[static_cast<std::size_t>(SceneChangeEffect::Curtain)]);
    // Hidden for its first frame, so that the open pose it rests in never flashes over the old scene.
    if (curtain) {
        curtain->SetTint({1.f, 1.f, 1.f, 0.f});
        curtain->SetAnimation(kCurtainClose, false);
    }
    // One frame lets the closing animation replace the resting pose before the tint makes the
    // curtain visible again.
    co_await NextFrame{};
    if (curtain)
        curtain->SetTint({1.f, 1.f, 1.f, 1.f});
    // The wait applies even without a curtain figure, so the switch keeps the same pace.
    co_await Seconds{kCurtainSeconds};
}

Routine UISceneLoading::FadeOut()
{
    // With no group there is nothing to fade, so the cover disappears in one step.
    if (!currentCanvasGroup) {
        GetObject().SetActive(false);
        co_return;
    }
    fadeDeltaTime = 0.f;
    float alpha = 1.f;
    currentCanvasGroup->SetAlpha(alpha);
    while (alpha > 0.f) {
        fadeDeltaTime = std::min(fadeDeltaTime + Time::Delta(), FadeOutDefaultTimes);
        // The duration is a positive constant, so no guard against zero is needed. After 0.2 of
        // its 0.8 seconds alpha is 0.75.
        alpha = 1.f - Lerp(0.f, 1.f, fadeDeltaTime / FadeOutDefaultTimes);
        // Tested again on each pass because the loop spans many frames.
        if (currentCanvasGroup)
            currentCanvasGroup->SetAlpha(alpha);
        co_await NextFrame{};
    }
    GetObject().SetActive(false);
}

// The curtain opens through its animation alone. Alpha stays at 1 throughout, and the object is
// turned off only after the fixed wait, so a longer clip would be cut short.
Routine UISceneLoading::FadeOutForCurtain()
{
    if (currentCanvasGroup)
        currentCanvasGroup->SetAlpha(1.f);
    SoundSFX::Play(SFXIndex::SceneChangeEffectCurtainOpen);
    if (const Ref<Figure> curtain = CurtainOf(ObjectPanels[static_cast<std::size_t>(SceneChangeEffect::Curtain)]))
        curtain->SetAnimation(kCurtainOpen, false);
    co_await Seconds{kCurtainSeconds};
    GetObject().SetActive(false);
}
