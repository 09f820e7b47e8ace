/*
 * Builds a mask by uniting its listed layers.
 */
#include "engine/render/LayerMask.h"

#include "engine/scene/Fields.h"

void ReadField(const ContentNode& node, LayerMask& value)
{
    std::vector<Layer> layers;
    ReadField(node, layers);
    // Cleared first, since a default mask already holds every layer.
    value = {0};
    for (const Layer layer : layers)
        value = value | LayerMask::Of(layer);
}
