#pragma once

#include "engine/ui/widgets/ScrollRect.h"

#include <vector>

// Told which entry of a long list an item now stands for, when it has scrolled into view in place of another.
class IDynamicScrollRectEvent {
public:
    virtual void OnUpdateItem(RectTransform& item, int index) = 0;

protected:
    ~IDynamicScrollRectEvent() = default;
};

// A scroll list of many entries drawn with a few items: the items below its content are moved along as the content
// scrolls, each standing for the entry at its place, and the listener fills them in. The content is anchored at its
// upper left; entries lie `itemSize` + `spacing` apart along the list's axis.
class DynamicScrollRect : public ScrollRect {
public:
    static void Describe(Fields<DynamicScrollRect>& f);

    // Takes the content's children as the items and sizes the content for `count` entries.
    void Init(IDynamicScrollRectEvent* eventListener, int count);
    void OnAfterFrame() override;

    // The entry that an item stands for; -1 for one that stands for none.
    int IndexOf(const RectTransform& item) const;

    float itemSize = 100.f;
    float spacing = 0.f;

protected:
    // The axis along which the list runs.
    virtual bool IsVertical() const = 0;

private:
    float Stride() const { return itemSize + spacing; }
    float Scrolled() const;
    void Place(std::size_t slot, int index);

    IDynamicScrollRectEvent* listener = nullptr;
    int itemCount = 0;
    std::vector<Ref<RectTransform>> items;
    std::vector<int> shownIndex;
};

class HorizontalDynamicScrollRect final : public DynamicScrollRect {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalDynamicScrollRect final : public DynamicScrollRect {
protected:
    bool IsVertical() const override { return true; }
};
