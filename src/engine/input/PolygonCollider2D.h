#pragma once

#include "engine/input/Collider2D.h"
#include "engine/input/Outline.h"

// A shape of closed paths: counter-clockwise ones around its pieces, clockwise ones around their holes. One that is
// created without paths takes the outline of its object's sprite, the largest piece first.
class PolygonCollider2D final : public Collider2D {
public:
    static void Describe(Fields<PolygonCollider2D>& f);

    // Takes the outline of the sprite that the object shows now; with no sprite there is no shape.
    void FitToSprite();

    std::vector<Outline> paths;

private:
    void OnCreate() override;
    bool Contains(Vector2 local) const override;
};
