/*
 * Serves both directions with one set of steps: the member pointers along and across pick the axis
 * of the line and the one crossing it.
 */
#include "engine/ui/layout/LineLayoutGroup.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);

void LineLayoutGroup::Describe(Fields<LineLayoutGroup>& f)
{
    f.Base<LayoutGroup>();
    f.Field("spacing", &LineLayoutGroup::spacing);
    f.Field("stretchChildren", &LineLayoutGroup::stretchChildren);
}

Vector2 LineLayoutGroup::SizeOfChild(Vector2 own) const
{
    if (stretchChildren)
        own.*across = Inner().Size().*across;
    return own;
}

Vector2 LineLayoutGroup::MeasureItems() const
{
    Vector2 total;
    for (const RectTransform* item : items) {
        // Spacing goes only between items: lengths 50, 30 and 20 with spacing 10 make 120.
        total.*along += item->Size().*along + (item == items.front() ? 0.f : spacing);
        total.*across = std::max(total.*across, item->Size().*across);
    }
    return total;
}

void LineLayoutGroup::PlaceItems(Rect block)
{
    float used = 0.f;
    for (RectTransform* item : items) {
        const Vector2 size = item->Size();
        Vector2 corner = Aligned(size, block).Min();
        // Replaces the aligned coordinate along the line and keeps the one across it. A column
        // fills downwards, so the item's height is taken off as well to reach its lower edge.
        corner.*along = along == &Vector2::x ? block.x + used : block.Max().y - used - size.y;
        PlaceItem(*item, corner);
        used += size.*along + spacing;
    }
}
