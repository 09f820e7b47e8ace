/*
 * Maps a component and a kind of value to a pair of plain functions that read and write that value
 * as Channels. The templates make one constant pair per accessor, so binding costs two pointers,
 * and two lookups of the same value on the same class give the same Property address, which
 * TweenState compares. FindProperty chooses the component that has the value and leaves the result
 * empty when there is none.
 */
#include "engine/tween/Property.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

void Assign(float& value, Channels c)
{
    value = c.x;
}
void Assign(Vector2& value, Channels c)
{
    value = {c.x, c.y};
}
void Assign(Vector3& value, Channels c)
{
    value = {c.x, c.y, c.z};
}
void Assign(Color& value, Channels c)
{
    value = {c.x, c.y, c.z, c.w};
}

// The casts are unchecked, so a pair may only be bound to a component that really is an Owner. The
// functions below ensure that by taking the Owner type together with the pointer.
template <class Owner, auto Get, auto Set>
constexpr Property kWhole{
    [](const Component& component) { return Channels::Of((static_cast<const Owner&>(component).*Get)()); },
    [](Component& component, Channels channels) {
        auto& owner = static_cast<Owner&>(component);
        // The getter's type, stripped of const and reference, selects the Assign overload: a float
        // takes x alone, a Vector2 takes x and y.
        std::remove_cvref_t<decltype((owner.*Get)())> value{};
        Assign(value, channels);
        (owner.*Set)(value);
    }};

// One member of a value; the others keep whatever else writes to them.
template <class Owner, auto Get, auto Set, auto Member>
constexpr Property kPart{
    [](const Component& component) { return Channels::Of((static_cast<const Owner&>(component).*Get)().*Member); },
    [](Component& component, Channels channels) {
        auto& owner = static_cast<Owner&>(component);
        // Read afresh at each write, so that two tweens can share one value: if another has just
        // moved y to 5, writing x = 3 gives (3, 5).
        auto value = (owner.*Get)();
        value.*Member = channels.x;
        (owner.*Set)(value);
    }};

// The distance of kind from whole is the index, so PropertyKind must list each whole directly
// before its X and Y: ScaleY - Scale is 2 and picks y. A null owner gives an empty result, because
// only the component pointer is tested.
template <class Owner, auto Get, auto Set, class Value>
BoundProperty WithAxes(Owner* owner, PropertyKind kind, PropertyKind whole)
{
    static constexpr const Property* kByAxis[]{&kWhole<Owner, Get, Set>, &kPart<Owner, Get, Set, &Value::x>,
                                               &kPart<Owner, Get, Set, &Value::y>};
    return {owner, kByAxis[static_cast<int>(kind) - static_cast<int>(whole)]};
}

template <class Owner>
BoundProperty TintOf(Owner& owner, bool alphaOnly)
{
    return {&owner, alphaOnly ? &kPart<Owner, &Owner::GetColor, &Owner::SetColor, &Color::a>
                              : &kWhole<Owner, &Owner::GetColor, &Owner::SetColor>};
}

BoundProperty OwnTint(Component& component, bool alphaOnly)
{
    if (auto* const renderer = dynamic_cast<SpriteRenderer*>(&component))
        return TintOf(*renderer, alphaOnly);
    if (auto* const graphic = dynamic_cast<Graphic*>(&component))
        return TintOf(*graphic, alphaOnly);
    return {};
}

// On a Transform whose object has both a group and a graphic, alpha goes to the group. When start
// is the graphic itself, its own alpha is used.
BoundProperty FindTint(Component& start, bool alphaOnly)
{
    if (const BoundProperty own = OwnTint(start, alphaOnly))
        return own;
    // A group fades the object's own graphic as well, so it comes first.
    if (auto* const group = alphaOnly ? start.GetObject().TryGet<CanvasGroup>() : nullptr)
        return {group, &kWhole<CanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>};
    for (const auto& component : start.GetObject().Components())
        if (const BoundProperty tint = OwnTint(*component, alphaOnly))
            return tint;
    return {};
}

} // namespace

BoundProperty FindProperty(Component& start, PropertyKind kind)
{
    using Kind = PropertyKind;
    Transform* const transform = &start.GetTransform();
    switch (kind) {
    case Kind::Position:
    case Kind::X:
    case Kind::Y:
        return WithAxes<Transform, &Transform::Position, &Transform::SetPosition, Vector3>(transform, kind,
                                                                                           Kind::Position);
    case Kind::LocalPosition:
    case Kind::LocalX:
    case Kind::LocalY:
        return WithAxes<Transform, &Transform::LocalPosition, &Transform::SetLocalPosition, Vector3>(
            transform, kind, Kind::LocalPosition);
    case Kind::AnchoredPosition:
    case Kind::AnchoredX:
    case Kind::AnchoredY:
        // Without a RectTransform the owner is null and the result is empty; TweenAnimation uses
        // this to recognise anchored objects.
        return WithAxes<RectTransform, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, Vector2>(
            start.GetObject().TryGet<RectTransform>(), kind, Kind::AnchoredPosition);
    case Kind::Scale:
    case Kind::ScaleX:
    case Kind::ScaleY:
        return WithAxes<Transform, &Transform::LocalScale, &Transform::SetLocalScale, Vector3>(transform, kind,
                                                                                               Kind::Scale);
    case Kind::Rotation: return {transform, &kWhole<Transform, &Transform::Rotation, &Transform::SetRotation>};
    case Kind::LocalRotation:
        return {transform, &kWhole<Transform, &Transform::LocalRotation, &Transform::SetLocalRotation>};
    case Kind::Color:
    case Kind::Alpha: return FindTint(start, kind == Kind::Alpha);
    }
    return {};
}
