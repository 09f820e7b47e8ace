#pragma once

#include "engine/render/effects/Strip.h"

// A ribbon through points that code or content gives.
class LineRenderer final : public Strip {
public:
    static void Describe(Fields<LineRenderer>& f);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }
    Vector3 Position(int index) const { return positions.at(index); }
    void SetPosition(int index, Vector3 position) { positions.at(index) = position.XY(); }

    void DrawTinted(DrawList& list, Color tint) override;

    // When false, the positions are in the object's own space.
    bool worldSpace = true;

private:
    std::vector<Vector2> positions;
    std::vector<Vector2> worldPositions;
};
