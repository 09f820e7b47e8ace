/*
 * Pointer events record whether the widget is held and hovered, and RefreshState turns those
 * facts, the canvas groups above and the current selection into one state. A change of state calls
 * DoStateTransition, which here only swaps the image's sprite. The tint and the sinking are worked
 * out afresh in Apply from the state and the time of the last release, so nothing has to be undone
 * afterwards.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kSinkUnits = 3.f;
constexpr float kSunkScale = 0.96f;
constexpr float kRiseSeconds = 0.1f;
constexpr Color kPressedTint{0.94f, 0.9f, 0.86f, 1.f};
constexpr Color kDisabledTint{0.85f, 0.82f, 0.87f, 0.6f};

} // namespace

void Selectable::Describe(Fields<Selectable>& f)
{
    f.Field("interactable", &Selectable::interactable);
    f.Field("transition", &Selectable::transition);
    f.Field("disabledSprite", &Selectable::disabledSprite);
    f.Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool value)
{
    interactable = value;
    RefreshState();
}

// Climbs from the object itself to the root. One enabled group that forbids input is enough, and a
// disabled group is passed over.
bool Selectable::IsInteractable() const
{
    for (const Transform* at = &GetTransform(); at; at = at->Parent())
        if (const auto group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled() && !group->Interactable())
            return false;
    return interactable;
}

void Selectable::SetTransition(Transition value)
{
    transition = value;
    // The qualified call skips a subclass's override, since the state has not changed and only the
    // sprite may need to follow.
    Selectable::DoStateTransition(state, true);
}

void Selectable::RefreshState()
{
    const SelectionState next = WantedState();
    if (next == state || !IsActiveAndEnabled())
        return;
    // Must run before the state is overwritten. Leaving Pressed by any route starts the rise,
    // sliding off the widget included.
    if (state == SelectionState::Pressed)
        releasedAt = Time::UnscaledNow();
    state = next;
    DoStateTransition(state, false);
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    // A press counts as hovering too, because WantedState gives Pressed only while both are set.
    held = hovered = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    held = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    hovered = false;
    RefreshState();
}

void Selectable::Apply(CanvasPen& pen) const
{
    if (transition == Transition::None)
        return;
    if (state == SelectionState::Disabled && !disabledSprite)
        pen.tint = pen.tint * kDisabledTint;
    const float depth = PressDepth();
    pen.tint = pen.tint * Lerp(Color::White(), kPressedTint, depth);
    if (transition == Transition::Sink && depth > 0.f) {
        const Affine& world = GetTransform().LocalToWorld();
        const Ref<RectTransform> rect = GetComponent<RectTransform>();
        const Vector2 centre = rect ? rect->WorldRect().Center() : world.origin;
        const float scale = Lerp(1.f, kSunkScale, depth);
        // The first part keeps the centre still under the scaling: at x 200 and scale 0.96 it adds
        // 8, and 200 * 0.96 + 8 is 200 again. The second moves the widget down its own y axis.
        const Vector2 offset = centre * (1.f - scale) - world.yAxis * (kSinkUnits * depth);
        pen.shift = pen.shift * Affine{{scale, 0.f}, {0.f, scale}, offset};
    }
}

void Selectable::OnEnable()
{
    state = WantedState();
    DoStateTransition(state, true);
}

void Selectable::OnDisable()
{
    held = hovered = false;
    state = WantedState();
}

void Selectable::DoStateTransition(SelectionState next, bool)
{
    const bool swapped = next == SelectionState::Disabled && transition != Transition::None;
    // Without a disabled sprite the image's override is left alone.
    if (const Ref<Image> image = GetComponent<Image>(); image && disabledSprite)
        image->SetOverrideSprite(swapped ? disabledSprite : Sprite{});
}

SelectionState Selectable::WantedState() const
{
    // The order is the priority: disabled beats hovering, and hovering beats being selected.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (hovered)
        return held ? SelectionState::Pressed : SelectionState::Highlighted;
    return EventSystem::Selected().Get() == this ? SelectionState::Selected : SelectionState::Normal;
}

float Selectable::PressDepth() const
{
    if (state == SelectionState::Pressed)
        return 1.f;
    // 0.025 seconds after a release the depth is 1 - 0.25 = 0.75. It is 0 before the first
    // release.
    return releasedAt ? Clamp01(1.f - static_cast<float>(Time::UnscaledNow() - *releasedAt) / kRiseSeconds) : 0.f;
}
