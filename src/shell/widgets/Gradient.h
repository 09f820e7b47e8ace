#pragma once

#include "engine/ui/MeshEffect.h"

#include <span>

namespace VADiro {

// Colours a text or image from `topColor` at its top to `bottomColor` at its bottom. A larger `Offset` pulls the
// bottom towards the top colour.
class Gradient final : public MeshEffect {
public:
    static void Describe(Fields<Gradient>& f);

    void ChangeColor(Color top, Color bottom);
    void ModifyMesh(std::span<Vertex> vertices) override;
    void ModifyVertices(std::span<Vertex> list) const;

    Color bottomColor{0.f, 0.f, 0.f, 1.f};
    float Offset = 0.5f;
    Color topColor{1.f, 1.f, 1.f, 1.f};
};

} // namespace VADiro
