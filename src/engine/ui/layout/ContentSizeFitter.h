#pragma once

#include "engine/scene/GameObject.h"

// Sizes its object's rectangle, on the chosen axes, to what the layout group, text or image on it needs.
class ContentSizeFitter final : public Component {
public:
    static void Describe(Fields<ContentSizeFitter>& f);

    void Fit();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool horizontal = false;
    bool vertical = false;
};
