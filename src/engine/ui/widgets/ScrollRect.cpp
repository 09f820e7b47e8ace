/*
 * Scrolls content inside its parent by setting the content's anchored position. Drag, wheel and
 * the jump methods each work out a position and hand it to MoveTo, which ignores the axes that do
 * not scroll. GetTravel derives the two end positions from sizes, pivot and anchors; clamping and
 * normalized positions both build on it. Advance measures velocity during a drag, otherwise lets
 * Coast move the content, and then reports any change since the last one it saw.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(ScrollRect);

namespace {

constexpr float kUnitsPerNotch = 60.f;
// The furthest that the content can be pulled past an end.
constexpr float kMaxStretch = 120.f;
// Rates of exponential decay, per second.
constexpr float kGlideDrag = 2.5f;
constexpr float kOvershootDrag = 40.f;
constexpr float kSpring = 14.f;
constexpr float kVelocitySmoothing = 25.f;
constexpr float kRestSpeed = 5.f;
constexpr float kRestDistance = 0.25f;

// Shows about half of a small pull and flattens out towards kMaxStretch: 240 units past an end
// appear as 240 * 120 / 480 = 60.
float Stretched(float pull)
{
    return pull * kMaxStretch / (std::abs(pull) + 2.f * kMaxStretch);
}

} // namespace

void ScrollRect::Describe(Fields<ScrollRect>& f)
{
    f.Field("content", &ScrollRect::content);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("onValueChanged", &ScrollRect::onValueChanged);
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const auto [start, end] = GetTravel();
    const Vector2 done = content->AnchoredPosition() - start;
    const Vector2 whole = end - start;
    // An axis with nothing to scroll has no length to divide by, so it reports the left or the
    // top.
    return {whole.x == 0.f ? 0.f : done.x / whole.x, whole.y == 0.f ? 1.f : done.y / whole.y};
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    // The travel depends on the content's size, so the layout must be current before GetTravel
    // reads it.
    RebuildContent();
    const auto [start, end] = GetTravel();
    velocity = {};
    MoveTo(start + (end - start) * value);
}

void ScrollRect::CenterOn(const Transform& item)
{
    RebuildContent();
    velocity = {};
    MoveTo(PositionCentering(item));
}

void ScrollRect::Advance()
{
    const float seconds = Time::UnscaledDelta();
    if (!content || seconds <= 0.f)
        return;
    // A drag moves the content in OnDrag, so here its speed is only measured, and smoothed so that
    // one uneven frame does not decide the flick.
    if (dragging)
        velocity = Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds, kVelocitySmoothing * seconds);
    else
        Coast(seconds);
    // Comparing positions catches moves from every source, and several moves between two calls
    // give one event.
    if (content->AnchoredPosition() != lastPosition) {
        lastPosition = content->AnchoredPosition();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

bool ScrollRect::Handles(Gesture gesture) const
{
    return content && (gesture == Gesture::Drag || gesture == Gesture::Wheel);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event)
{
    dragging = true;
    velocity = {};
    // The grab point is where the pointer was before this event's delta, so the distance that it
    // has already moved still counts once OnDrag runs.
    PointerEvent before = event;
    before.position -= event.delta;
    grabOffset = content->AnchoredPosition() - before.PositionIn(Viewport().GetTransform());
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    const Vector2 wanted = event.PositionIn(Viewport().GetTransform()) + grabOffset;
    // Only the part of the pull beyond an end is softened; between the ends the content follows
    // the pointer exactly.
    const Vector2 inside = Clamped(wanted);
    MoveTo(inside + Vector2{Stretched(wanted.x - inside.x), Stretched(wanted.y - inside.y)});
}

void ScrollRect::OnScroll(const PointerEvent& event)
{
    // An ordinary wheel also moves a list that only goes sideways.
    const Vector2 notches{vertical ? -event.scrollDelta.x : event.scrollDelta.y - event.scrollDelta.x,
                          -event.scrollDelta.y};
    velocity = {};
    // Clamping here means that the wheel stops dead at an end, while a drag can stretch past it.
    MoveTo(Clamped(content->AnchoredPosition() + notches * kUnitsPerNotch));
}

void ScrollRect::OnEnable()
{
    ActiveList<ScrollRect>::Join(*this);
}

void ScrollRect::OnDisable()
{
    ActiveList<ScrollRect>::Leave(*this);
    // A drag cut short by disabling must not leave this set, or Advance would keep measuring and
    // never call Coast.
    dragging = false;
    velocity = {};
}

void ScrollRect::Coast(float seconds)
{
    const Vector2 position = content->AnchoredPosition() + velocity * seconds;
    const Vector2 inside = Clamped(position);
    // Past an end the speed dies much faster. Over a 60th of a second the factor is about 0.96
    // inside the ends and 0.51 outside.
    velocity.x *= std::exp(-seconds * (position.x == inside.x ? kGlideDrag : kOvershootDrag));
    velocity.y *= std::exp(-seconds * (position.y == inside.y ? kGlideDrag : kOvershootDrag));
    if (velocity.Length() < kRestSpeed)
        velocity = {};
    // Between the ends position equals inside, so Approach returns it unchanged and only an
    // overshoot is pulled back.
    MoveTo(Approach(position, inside, seconds));
}

Vector2 ScrollRect::Clamped(Vector2 position) const
{
    const auto [start, end] = GetTravel();
    // The end is the lower bound because moving the content left or down reveals its right or top.
    // GetTravel never lets it exceed the start, as std::clamp requires.
    return {std::clamp(position.x, end.x, start.x), std::clamp(position.y, end.y, start.y)};
}

Vector2 ScrollRect::PositionCentering(const Transform& item) const
{
    const Transform& own = content->GetTransform();
    // This is in the content's own space, so the item has to be a direct child. The next step
    // applies the content's scale and position to bring it into the viewport's space.
    const Vector2 middle = item.LocalPosition().XY() + RectTransform::Of(item.GetObject()).GetRect().Center();
    const Vector2 seenAt = own.LocalPosition().XY() + middle * own.LocalScale().XY();
    return Clamped(content->AnchoredPosition() + Viewport().GetRect().Center() - seenAt);
}

void ScrollRect::MoveTo(Vector2 position)
{
    const Vector2 now = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

Vector2 ScrollRect::Approach(Vector2 from, Vector2 goal, float seconds)
{
    // Exponential decay makes the easing independent of frame rate. At 60 frames a second, 100
    // units left become about 79 after one frame.
    const Vector2 left = (from - goal) * std::exp(-kSpring * seconds);
    return left.Length() < kRestDistance ? goal : goal + left;
}

RectTransform& ScrollRect::Viewport() const
{
    return RectTransform::Of(content->GetTransform().Parent()->GetObject());
}

ScrollRect::Travel ScrollRect::GetTravel() const
{
    const Rect view = Viewport().GetRect();
    const Vector2 pivot = content->Pivot();
    const Vector2 anchor = content->AnchorMin() + (content->AnchorMax() - content->AnchorMin()) * pivot;
    // Content smaller than the viewport counts as filling it, and so rests on the side of its pivot.
    const Vector2 scaled = content->Size() * content->GetTransform().LocalScale().XY();
    const Vector2 size{std::max(scaled.x, view.width), std::max(scaled.y, view.height)};
    // With pivot and anchor at the top, content 1000 high in a view of 400 starts at 1000 - 400 =
    // 600 and ends at 600 - 600 = 0.
    const Vector2 start = size * pivot - view.Size() * anchor;
    return {start, start - (size - view.Size())};
}

void ScrollRect::RebuildContent() const
{
    if (const Ref<LayoutGroup> group = content->GetComponent<LayoutGroup>(); group && group->IsEnabled())
        group->Rebuild();
    content->Place();
}
