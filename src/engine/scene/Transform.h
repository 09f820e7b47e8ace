#pragma once

#include "engine/scene/Component.h"

#include <span>

// Where an object stands, and its place in the tree. Every GameObject has exactly one, for all its life.
// Rotations are degrees about the view axis; z only adds up, and is not scaled.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    Vector3 LocalScale() const { return localScale; }
    float LocalRotation() const { return localRotation; }
    void SetLocalPosition(Vector3 value);
    void SetLocalScale(Vector3 value);
    void SetLocalRotation(float degrees);

    Vector3 Position() const { return {LocalToWorld().origin, worldZ}; }
    float Rotation() const;
    Vector2 WorldScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(float degrees);

    const Affine& LocalToWorld() const
    {
        if (stale)
            Recompute();
        return world;
    }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    // Null for a root.
    Transform* Parent() const { return parent; }
    // Becomes the last child; an empty parent makes it a root. Local scale and rotation stay as they are.
    void SetParent(Ref<Transform> newParent, bool keepWorldPosition = true);
    bool IsBelow(const Transform& ancestor) const;

    // Copy it before a loop that adds, moves or destroys children.
    std::span<Transform* const> Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& Child(int index) const { return *children.at(index); }
    // By names joined with "/", with "." and ".."; inactive objects are found too.
    Ref<Transform> Find(std::string_view path);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;

    std::vector<Transform*>& Siblings() const;
    void Link(Transform* newParent);
    void Unlink();
    void Invalidate();
    void Recompute() const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    float localRotation = 0.f;
    mutable Affine world;
    mutable float worldZ = 0.f;
    mutable bool stale = true;
};
