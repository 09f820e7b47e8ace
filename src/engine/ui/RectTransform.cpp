/*
 * Places a rectangle relative to its parent's. Anchors pick a box in the parent, sizeDelta is
 * added to that box's size, and anchoredPosition is the offset of the pivot from the anchor point.
 * The transform's local position can also be moved directly, so placedAt remembers what this
 * component last wrote and shows when the two have parted.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Fields.h"
#include "engine/ui/ActiveList.h"

REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& f)
{
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
    // Listed so that a copy does not take its source's placement for a move.
    f.Field("placedAt", &RectTransform::placedAt);
}

RectTransform& RectTransform::Of(GameObject& object)
{
    RectTransform* const own = object.TryGet<RectTransform>();
    return own ? *own : *object.AddComponent<RectTransform>();
}

Vector2 RectTransform::AnchoredPosition() const
{
    const Vector2 local = GetTransform().LocalPosition().XY();
    // If the transform was moved since the last placement, the offset is worked out from where it
    // is now: with the anchor point at x 60 and the transform moved to 130, it is 70.
    return local == placedAt ? anchoredPosition : local - AnchorPoint();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Read before the anchors change, since a moved transform's offset is measured from the old
    // anchor point.
    const Vector2 kept = AnchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 value)
{
    const Vector2 kept = AnchoredPosition();
    pivot = value;
    SetAnchoredPosition(kept);
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    anchoredPosition = value;
    placedAt = AnchorPoint() + value;
    const Vector3 local = GetTransform().LocalPosition();
    // Writes only on a real change, and keeps z as it was.
    if (local.XY() != placedAt)
        GetTransform().SetLocalPosition({placedAt, local.z});
}

Vector2 RectTransform::Size() const
{
    return AnchorBoxSize() + sizeDelta;
}

void RectTransform::SetSize(Vector2 size)
{
    // With anchors 0 to 1 across a parent 800 wide, a size of 600 is stored as -200, so the
    // rectangle goes on following its parent.
    sizeDelta = size - AnchorBoxSize();
}

Rect RectTransform::GetRect() const
{
    const Vector2 size = Size();
    // The pivot is the local origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const
{
    const Rect local = GetRect();
    const Affine& world = GetTransform().LocalToWorld();
    const Vector2 across = world.xAxis * local.width;
    const Vector2 up = world.yAxis * local.height;
    // The upright box around the turned rectangle: 100 by 50 after a quarter turn gives 50 by 100.
    const Vector2 size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    const Vector2 corner = world.Point(local.Center()) - size / 2.f;
    return {corner.x, corner.y, size.x, size.y};
}

void RectTransform::OnEnable()
{
    ActiveList<RectTransform>::Join(*this);
    // Placed at once, without waiting for the next layout pass.
    Place();
}

void RectTransform::OnDisable()
{
    ActiveList<RectTransform>::Leave(*this);
}

const RectTransform* RectTransform::Parent() const
{
    const Transform* const parent = GetTransform().Parent();
    // The lookup is kept until the parent changes. An empty result is looked up again each time,
    // so a RectTransform added to the parent later is still found.
    if (!knownParent || &knownParent->GetTransform() != parent)
        knownParent = parent ? parent->GetObject().TryGet<RectTransform>() : nullptr;
    return knownParent.Get();
}

Vector2 RectTransform::AnchorBoxSize() const
{
    // Equal anchors make a box of no size, so the parent is not needed.
    const RectTransform* const parent = anchorMin == anchorMax ? nullptr : Parent();
    return parent ? parent->Size() * (anchorMax - anchorMin) : Vector2{};
}

Vector2 RectTransform::AnchorPoint() const
{
    const RectTransform* const parent = Parent();
    if (!parent)
        return {};
    // Measured from the parent's pivot, its local origin: with anchors at 0 and a parent 800 wide
    // with pivot 0.5, this is -0.5 and the point lies at -400.
    const Vector2 fromPivot = anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot;
    // A zero offset skips the parent's Size, which may climb through further ancestors.
    return fromPivot == Vector2{} ? fromPivot : parent->Size() * fromPivot;
}
