#pragma once

#include "engine/ui/layout/LayoutGroup.h"

// Sets the children in equal cells, row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Fields<GridLayoutGroup>& f);

    // 0 for as many as fit.
    void SetColumns(int value) { columns = value; }

private:
    Vector2 SizeOfChild(Vector2) const override { return cellSize; }
    Vector2 MeasureItems() const override;
    void PlaceItems(Rect block) override;
    int ColumnCount() const;

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    int columns = 0;
};
