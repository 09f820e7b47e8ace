/*
 * Overwrites the colour of each vertex by its place in its quad, with one blend for upper corners
 * and one for lower ones. ModifyMesh does this only while the component is active.
 */
#include "shell/widgets/Gradient.h"

#include "engine/scene/Fields.h"

namespace VADiro {

REGISTER_COMPONENT(Gradient);

namespace {

// The vertices of a quad's upper edge, by their place among its six.
constexpr bool IsUpper(std::size_t index)
{
    // Counts on six vertices for each quad: 0, 1 and 5 are upper, 2 to 4 lower.
    const std::size_t k = index % 6;
    return k == 0 || k == 1 || k == 5;
}

} // namespace

void Gradient::Describe(Fields<Gradient>& f)
{
    f.Field("bottomColor", &Gradient::bottomColor);
    f.Field("Offset", &Gradient::Offset);
    f.Field("topColor", &Gradient::topColor);
}

void Gradient::ChangeColor(Color top, Color bottom)
{
    topColor = top;
    bottomColor = bottom;
}

void Gradient::ModifyMesh(std::span<Vertex> vertices)
{
    if (IsActiveAndEnabled())
        ModifyVertices(vertices);
}

void Gradient::ModifyVertices(std::span<Vertex> list) const
{
    const Color upper = Lerp(bottomColor, topColor, Offset + 0.5f);
    // `Offset` 0.5 gives the pure bottom colour, 1 an even mix.
    const Color lower = Lerp(topColor, bottomColor, 1.5f - Offset);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].color = IsUpper(i) ? upper : lower;
}

} // namespace VADiro
