/*
 * Shows a long list with a small pool of items: entry `index` uses slot `index % pool`, so
 * scrolling on by one entry refills one item and leaves the others in place. Init comes first, to
 * collect the items and size the content; OnAfterFrame then calls Place for each slot whose
 * `shownIndex` is out of date.
 */
#include "shell/widgets/DynamicScrollRect.h"

#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(HorizontalDynamicScrollRect);
REGISTER_COMPONENT(VerticalDynamicScrollRect);

void DynamicScrollRect::Describe(Fields<DynamicScrollRect>& f)
{
    f.Base<ScrollRect>();
    f.Field("itemSize", &DynamicScrollRect::itemSize);
    f.Field("spacing", &DynamicScrollRect::spacing);
}

void DynamicScrollRect::Init(IDynamicScrollRectEvent* eventListener, int count)
{
    // Not owned: it must stay valid until another Init replaces it.
    listener = eventListener;
    itemCount = std::max(count, 0);
    items.clear();
    if (!content)
        return;
    for (Transform* child : content->GetTransform().Children())
        items.push_back(RectTransform::Of(child->GetObject()));
    shownIndex.assign(items.size(), -1);
    // The last entry has no gap after it: 5 entries of 100 with spacing 10 take 5 * 110 - 10 =
    // 540.
    const float length = static_cast<float>(itemCount) * Stride() - (itemCount > 0 ? spacing : 0.f);
    const Vector2 size = content->SizeDelta();
    content->SetSizeDelta(IsVertical() ? Vector2{size.x, length} : Vector2{length, size.y});
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        Place(slot, static_cast<int>(slot) < itemCount ? static_cast<int>(slot) : -1);
}

float DynamicScrollRect::Scrolled() const
{
    if (!content)
        return 0.f;
    const Vector2 at = content->AnchoredPosition();
    return IsVertical() ? at.y : -at.x;
}

void DynamicScrollRect::OnAfterFrame()
{
    if (items.empty() || Stride() <= 0.f)
        return;
    const int pool = static_cast<int>(items.size());
    // With 7 items, 20 entries and a stride of 110, a scroll of 250 gives entry 2; the limit of 13
    // keeps the last page full.
    const int first = std::clamp(static_cast<int>(std::floor(Scrolled() / Stride())), 0, std::max(itemCount - pool, 0));
    for (int index = first; index < std::min(first + pool, itemCount); ++index) {
        const auto slot = static_cast<std::size_t>(index % pool);
        if (shownIndex[slot] != index)
            Place(slot, index);
    }
}

void DynamicScrollRect::Place(std::size_t slot, int index)
{
    // Set before the listener is called, so IndexOf already gives the new entry inside
    // OnUpdateItem.
    shownIndex[slot] = index;
    RectTransform& item = *items[slot];
    item.GetObject().SetActive(index >= 0);
    if (index < 0)
        return;
    const float along = static_cast<float>(index) * Stride();
    const Vector2 at = item.AnchoredPosition();
    item.SetAnchoredPosition(IsVertical() ? Vector2{at.x, -along} : Vector2{along, at.y});
    if (listener)
        listener->OnUpdateItem(item, index);
}

int DynamicScrollRect::IndexOf(const RectTransform& item) const
{
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        if (items[slot].Get() == &item)
            return shownIndex[slot];
    return -1;
}
