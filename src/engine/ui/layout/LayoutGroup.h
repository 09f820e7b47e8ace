#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

#include <array>

// The base of components that place their object's active children, in sibling order, in each frame's layout pass.
class LayoutGroup : public Component {
public:
    static void Describe(Fields<LayoutGroup>& f);

    // Lays the children out at once, for code that must measure them before the frame ends.
    void Rebuild();
    // Whether a group on the parent rebuilds this one.
    bool IsNested() const;
    // The room that the children took at the last rebuild, with the padding.
    Vector2 PreferredSize() const { return contentSize + PaddingSize(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The size that a child gets, which would have `own` if left alone.
    virtual Vector2 SizeOfChild(Vector2 own) const = 0;
    virtual Vector2 MeasureItems() const = 0;
    // `block` is the aligned room for all of them.
    virtual void PlaceItems(Rect block) = 0;

    // The rectangle inside the padding.
    Rect Inner() const;
    // Where a box of `size` lies in `area` under the alignment.
    Rect Aligned(Vector2 size, Rect area) const;
    static void PlaceItem(RectTransform& item, Vector2 lowerLeft);

    // Valid during a rebuild.
    std::vector<RectTransform*> items;

private:
    void CollectItems();
    Vector2 PaddingSize() const { return {padding[0] + padding[2], padding[1] + padding[3]}; }

    // Left, bottom, right, top.
    std::array<float, 4> padding{};
    TextAnchor childAlignment = TextAnchor::MiddleCenter;
    Vector2 contentSize;
};
