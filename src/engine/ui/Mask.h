#pragma once

#include "engine/scene/GameObject.h"

class DrawList;

// Hides what its object's children draw outside its rectangle, and keeps pointers from reaching them there.
class Mask final : public Component {
public:
    static void Describe(Fields<Mask>& f);

    bool ShowsGraphic() const { return showGraphic; }
    Rect LocalRect() const;
    void Push(DrawList& list) const;

private:
    // Cuts to the shape of the object's image instead.
    bool useSprite = false;
    bool showGraphic = true;
};
