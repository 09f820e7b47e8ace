#pragma once

#include "engine/ui/layout/LayoutGroup.h"

// Sets the children in one line. They keep their own sizes, or those of their LayoutElement or ContentSizeFitter.
class LineLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<LineLayoutGroup>& f);

    void SetSpacing(float value) { spacing = value; }

protected:
    LineLayoutGroup(float Vector2::* along, float Vector2::* across) : along(along), across(across) {}

private:
    Vector2 SizeOfChild(Vector2 own) const override;
    Vector2 MeasureItems() const override;
    void PlaceItems(Rect block) override;

    float Vector2::* along;
    float Vector2::* across;
    float spacing = 0.f;
    // Makes each child as broad as the group, across the line.
    bool stretchChildren = false;
};

// From left to right.
class HorizontalLayoutGroup final : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(&Vector2::x, &Vector2::y) {}
};

// From top to bottom.
class VerticalLayoutGroup final : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(&Vector2::y, &Vector2::x) {}
};
