#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"

// The base of components that recolour the text or simple image on their object just before it is drawn.
class MeshEffect : public Component {
public:
    // Two triangles for each quad: vertices 0, 1 and 5 lie on its upper edge, and 2, 3 and 4 on its lower.
    virtual void ModifyMesh(std::span<Vertex> vertices) = 0;
};
