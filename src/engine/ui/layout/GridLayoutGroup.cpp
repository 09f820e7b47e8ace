/*
 * Supplies the measuring and placing steps of LayoutGroup's rebuild for cells of one size. Both
 * steps take the column count from ColumnCount, so they agree on the rows.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& f)
{
    f.Base<LayoutGroup>();
    f.Field("cellSize", &GridLayoutGroup::cellSize);
    f.Field("spacing", &GridLayoutGroup::spacing);
    f.Field("columns", &GridLayoutGroup::columns);
}

Vector2 GridLayoutGroup::MeasureItems() const
{
    if (items.empty())
        return {};
    const auto count = static_cast<float>(items.size());
    const float across = std::min(count, static_cast<float>(ColumnCount()));
    // Each cell brings one spacing and the last one's is taken off: 5 cells of 100 with spacing 10
    // in 3 columns need 320 by 210.
    return (cellSize + spacing) * Vector2{across, std::ceil(count / across)} - spacing;
}

void GridLayoutGroup::PlaceItems(Rect block)
{
    const int across = ColumnCount();
    const Vector2 step = cellSize + spacing;
    for (int i = 0; i < std::ssize(items); ++i) {
        const int row = i / across;
        // Y grows upwards, so rows count down from the top of the block.
        PlaceItem(*items[i], {block.x + step.x * (i % across), block.Max().y - cellSize.y - step.y * row});
    }
}

int GridLayoutGroup::ColumnCount() const
{
    if (columns > 0)
        return columns;
    // Keeps rounding from costing a column that fits exactly.
    constexpr float kSlack = 0.01f;
    const float step = std::max(cellSize.x + spacing.x, 1.f);
    // Adding one spacing makes up for the last column, which needs none: 320 wide gives 330 / 110
    // = 3.
    return std::max(1, static_cast<int>((Inner().width + spacing.x + kSlack) / step));
}
