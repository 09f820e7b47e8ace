#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

// Moves its content behind the content's parent, the viewport, by drag or wheel. The content glides on after a flick,
// and springs back when pulled past an end. It runs on unscaled time.
class ScrollRect : public Component, public PointerHandler {
public:
    static void Describe(Fields<ScrollRect>& f);

    Ref<RectTransform> Content() const { return content; }
    // Units a second.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    // (0, 0) shows the content's lower left and (1, 1) its upper right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    // Jumps so that a child of the content is as near the middle as the ends allow.
    void CenterOn(const Transform& item);

    // One frame's movement. The layout pass calls it once the content has its size.
    void Advance();

    bool Handles(Gesture gesture) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { dragging = false; }
    void OnScroll(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

    Event<Vector2> onValueChanged;

protected:
    // Moves the content while no pointer holds it.
    virtual void Coast(float seconds);

    // Positions are the content's anchored ones.
    Vector2 Clamped(Vector2 position) const;
    Vector2 PositionCentering(const Transform& item) const;
    // Moves the content on the axes that scroll.
    void MoveTo(Vector2 position);
    // A frame's step of an easing approach that ends exactly on the goal.
    static Vector2 Approach(Vector2 from, Vector2 goal, float seconds);

    Ref<RectTransform> content;
    Vector2 velocity;

private:
    // The content's positions at which its lower left, and its upper right, meet the viewport's.
    struct Travel {
        Vector2 start;
        Vector2 end;
    };

    RectTransform& Viewport() const;
    Travel GetTravel() const;
    void RebuildContent() const;

    bool horizontal = false;
    bool vertical = true;
    bool dragging = false;
    Vector2 grabOffset;
    Vector2 lastPosition;
};
