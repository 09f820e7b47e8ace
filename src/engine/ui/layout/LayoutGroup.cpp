/*
 * Rebuild works from the inside out: it collects the children, sizes each one, rebuilds nested
 * groups, and only then measures and places the whole. Subclasses supply the child size, the
 * measurement and the placing. The item list belongs to each group, so a nested rebuild does not
 * disturb the outer one.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/Fields.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"

namespace {

bool IsLeftOut(const GameObject& child)
{
    const LayoutElement* const element = child.TryGet<LayoutElement>();
    return !child.IsActiveSelf() || (element && element->ignoreLayout);
}

void Fit(const GameObject& object)
{
    if (auto* const fitter = object.TryGet<ContentSizeFitter>(); fitter && fitter->IsEnabled())
        fitter->Fit();
}

} // namespace

void LayoutGroup::Describe(Fields<LayoutGroup>& f)
{
    f.Field("padding", &LayoutGroup::padding);
    f.Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::Rebuild()
{
    CollectItems();
    for (RectTransform* item : items) {
        Vector2 size = item->Size();
        if (const Ref<LayoutElement> element = item->GetComponent<LayoutElement>())
            size = {element->preferredWidth.value_or(size.x), element->preferredHeight.value_or(size.y)};
        item->SetSize(SizeOfChild(size));
        // The child's size is set first, since a nested group lays out within it. That group runs
        // its own fitter, hence the else.
        if (const Ref<LayoutGroup> inner = item->GetComponent<LayoutGroup>(); inner && inner->IsEnabled())
            inner->Rebuild();
        else
            Fit(item->GetObject());
    }
    contentSize = MeasureItems();
    // The fitter reads contentSize through PreferredSize, so it comes after the measurement. It
    // may resize this rectangle, so it comes before Inner is read for placing.
    Fit(GetObject());
    PlaceItems(Aligned(contentSize, Inner()));
}

bool LayoutGroup::IsNested() const
{
    const Transform* const parent = GetTransform().Parent();
    const Ref<LayoutGroup> outer = parent ? parent->GetComponent<LayoutGroup>() : nullptr;
    return outer && outer->IsEnabled() && !IsLeftOut(GetObject());
}

void LayoutGroup::OnEnable()
{
    ActiveList<LayoutGroup>::Join(*this);
}

void LayoutGroup::OnDisable()
{
    ActiveList<LayoutGroup>::Leave(*this);
}

Rect LayoutGroup::Inner() const
{
    const Rect outer = RectTransform::Of(GetObject()).GetRect();
    const Vector2 size = outer.Size() - PaddingSize();
    return {outer.x + padding[0], outer.y + padding[1], size.x, size.y};
}

Rect LayoutGroup::Aligned(Vector2 size, Rect area) const
{
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    // The alignment is read as a cell of a 3 by 3 table with row 0 at the top. Value 5 is column
    // 2, row 1, which puts the box at the right edge, halfway up.
    const Vector2 corner = area.Min() + (area.Size() - size) * Vector2{column / 2.f, 1.f - row / 2.f};
    return {corner.x, corner.y, size.x, size.y};
}

void LayoutGroup::PlaceItem(RectTransform& item, Vector2 lowerLeft)
{
    // Brings the local position up to date with the anchors, as the shift is measured from it.
    // With the position at 50 and the rectangle starting at -20, a wanted edge of 10 gives a shift
    // of -20.
    item.Place();
    const Vector2 shift = lowerLeft - item.GetRect().Min() - item.GetTransform().LocalPosition().XY();
    item.SetAnchoredPosition(item.AnchoredPosition() + shift);
}

void LayoutGroup::CollectItems()
{
    items.clear();
    for (const Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetObject();
        if (IsLeftOut(object))
            continue;
        Graphic* const graphic = object.TryGet<Graphic>();
        items.push_back(graphic ? &graphic->GetRectTransform() : &RectTransform::Of(object));
    }
}
