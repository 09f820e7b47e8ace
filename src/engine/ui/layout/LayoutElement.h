#pragma once

#include "engine/scene/GameObject.h"

#include <optional>

// Tells a layout group or a size fitter how large its object wants to be, or to leave it out.
class LayoutElement final : public Component {
public:
    static void Describe(Fields<LayoutElement>& f);

    std::optional<float> preferredWidth;
    std::optional<float> preferredHeight;
    bool ignoreLayout = false;
};
