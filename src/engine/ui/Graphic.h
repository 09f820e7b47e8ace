#pragma once

#include "engine/ui/RectTransform.h"

#include <optional>

class DrawList;

// The base of what a canvas draws and pointers hit. It fills its object's RectTransform; on an object without one it
// is centred at its preferred size.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& f);

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Adds one of the preferred size if the object has none.
    RectTransform& GetRectTransform();
    Rect LocalRect();
    // The room it asks for. Only a text's height depends on the `width` it may take, which is 0 for no limit.
    virtual Vector2 PreferredSize(float width) = 0;

    // In local units. `tint` is what the groups and widgets above it add to its own colour.
    virtual void Draw(DrawList& list, Color tint) = 0;

protected:
    struct Fade {
        Color top;
        Color bottom;
    };

    // What the object's mesh effects make of the colour; nothing when it has none.
    std::optional<Fade> EffectColors() const;

    Color color;
    bool raycastTarget = true;
};
