/*
 * World placement is worked out lazily from the local values. Setters store a local value and mark
 * the subtree stale; the first read through LocalToWorld recomputes the transform, bringing its
 * ancestors up to date on the way. Parent links and child lists are changed together by Unlink and
 * Link, with parentless transforms listed in World instead.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/World.h"

#include <algorithm>

void Transform::SetLocalPosition(Vector3 value)
{
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 value)
{
    localScale = value;
    Invalidate();
}

void Transform::SetLocalRotation(float degrees)
{
    localRotation = degrees;
    Invalidate();
}

float Transform::Rotation() const
{
    return parent ? parent->Rotation() + localRotation : localRotation;
}

Vector2 Transform::WorldScale() const
{
    return parent ? parent->WorldScale() * localScale.XY() : localScale.XY();
}

void Transform::SetPosition(Vector3 value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(float degrees)
{
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Braces evaluate from left to right, so LocalToWorld has refreshed worldZ before it is read.
    return {LocalToWorld().Point(local.XY()), worldZ + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    return {LocalToWorld().InversePoint(point.XY()), point.z - worldZ};
}

void Transform::SetParent(Ref<Transform> newParent, bool keepWorldPosition)
{
    Transform* const next = newParent.Get();
    if (next == parent || !IsAlive())
        return;
    // A loop in the tree would send the recursive walks round without end.
    if (next && (next == this || next->IsBelow(*this)))
        throw std::logic_error("\"" + GetObject().Path() + "\" cannot become a child of itself");
    if (next && next->GetObject().IsTemplate() != GetObject().IsTemplate())
        throw std::logic_error("A template cannot join the scene; make a copy with Instantiate");

    // Read while the old parent is still linked; afterwards the same local values would give
    // another place.
    const Vector3 position = Position();
    Unlink();
    Link(next);
    if (keepWorldPosition)
        SetPosition(position);
    World::Get().Refresh(GetObject());
}

bool Transform::IsBelow(const Transform& ancestor) const
{
    return parent && (parent == &ancestor || parent->IsBelow(ancestor));
}

Ref<Transform> Transform::Find(std::string_view path)
{
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    Transform* next = nullptr;
    if (step.empty() || step == ".") {
        next = this;
    } else if (step == "..") {
        next = parent;
    } else {
        // Among children of the same name the first is followed. An empty step stays where it is,
        // so "a//b" finds what "a/b" does.
        const auto named = [&](const Transform* child) { return child->GetObject().Name() == step; };
        if (const auto child = std::ranges::find_if(children, named); child != children.end())
            next = *child;
    }
    return !next || slash == std::string_view::npos ? next : next->Find(path.substr(slash + 1));
}

int Transform::SiblingIndex() const
{
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!IsAlive())
        return;
    Unlink();
    std::vector<Transform*>& siblings = Siblings();
    // The index counts the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
    // Clamping also takes in the size that SetAsLastSibling passes, which is one too many after
    // Unlink.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

std::vector<Transform*>& Transform::Siblings() const
{
    if (parent)
        return parent->children;
    return GetObject().IsTemplate() ? World::Get().templateRoots : World::Get().roots;
}

void Transform::Link(Transform* newParent)
{
    parent = newParent;
    Siblings().push_back(this);
    Invalidate();
}

// From the back, where a pool's most recently returned object and a fresh copy stand.
void Transform::Unlink()
{
    std::vector<Transform*>& siblings = Siblings();
    // A reverse iterator's base lies one past the element it names, hence the step back.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
}

// Everything below a stale transform is stale already, so a second move in one frame costs nothing.
void Transform::Invalidate()
{
    // Stopping here is sound because Recompute refreshes the parent first: a fresh transform never
    // hangs below a stale one.
    if (std::exchange(stale, true))
        return;
    for (Transform* child : children)
        child->Invalidate();
}

void Transform::Recompute() const
{
    Affine local{{localScale.x, 0.f}, {0.f, localScale.y}, localPosition.XY()};
    if (localRotation != 0.f) {
        const float cos = std::cos(Radians(localRotation));
        const float sin = std::sin(Radians(localRotation));
        // With scale (2, 3) and 90 degrees, the x axis becomes about (0, 2) and the y axis about
        // (-3, 0).
        local.xAxis = Vector2{cos, sin} * localScale.x;
        local.yAxis = Vector2{-sin, cos} * localScale.y;
    }
    // The parent's LocalToWorld has to come before its worldZ is read below, as the call is what
    // refreshes that field.
    world = parent ? parent->LocalToWorld() * local : local;
    worldZ = parent ? parent->worldZ + localPosition.z : localPosition.z;
    stale = false;
}
