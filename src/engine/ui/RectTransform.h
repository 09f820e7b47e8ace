#pragma once

#include "engine/scene/GameObject.h"

// Gives its object a rectangle that follows the parent's. The anchors mark a box in the parent (0..1 from its lower
// left); the rectangle is that box grown by the size delta, with its pivot at the anchored position from the box's.
// It drives the Transform's local position; moving the Transform directly changes the anchored position to match.
class RectTransform final : public Component {
public:
    static void Describe(Fields<RectTransform>& f);
    // The object's own, which is added if it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }
    void SetAnchoredPosition(Vector2 value);

    Vector2 Size() const;
    // Whatever the anchors are.
    void SetSize(Vector2 size);
    // In local units, with the pivot at the origin.
    Rect GetRect() const;
    // The upright box around it in the world.
    Rect WorldRect() const;

    // Brings the Transform in line with the parent's rectangle. The layout pass of each frame does so.
    void Place() { SetAnchoredPosition(AnchoredPosition()); }

    void OnCreate() override { Place(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    const RectTransform* Parent() const;
    Vector2 AnchorBoxSize() const;
    Vector2 AnchorPoint() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // The local position last written. Any other means that someone moved the Transform.
    Vector2 placedAt;
    mutable Ref<RectTransform> knownParent;
};
