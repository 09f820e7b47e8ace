#pragma once

#include "engine/input/Collider2D.h"

// A rectangle around the offset. Of two boxes that share an edge, exactly one holds the points on it.
class BoxCollider2D final : public Collider2D {
public:
    static void Describe(Fields<BoxCollider2D>& f);

    Vector2 size{1.f, 1.f};

private:
    bool Contains(Vector2 local) const override;
};
