#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <vector>

class SpriteRenderer;
template <class T>
class Fields;

// The rock-candy layer under a cell's chips, kept by its cell. Each crush of a chip standing on it takes one level; at
// 0 the layer is gone and one rock-candy goal is counted. Level 0 is an invisible layer that ignores crushes, so
// every cell may carry one. It dies with its cell.
class RockCandy final : public Component {
public:
    static void Describe(Fields<RockCandy>& fields);

    void OnCreate() override;

    int Level() const { return level; }
    // Capped at the number of sprites; a change plays the layer's shrink or growth.
    void SetLevel(int value);
    // True when this crush took the last level.
    bool Crush();
    // Takes the layer away without counting a goal.
    void Remove();
    void Fill() { SetLevel(level + 1); }

    float effSpeed = 0.5f;
    Ref<SpriteRenderer> effSr;
    int level = 0;
    // The look of level n is sprites[n - 1].
    std::vector<Sprite> sprites;
    Ref<SpriteRenderer> mainSr;

private:
    void Redraw();
    Routine Lower(int from, int to);
    Routine Raise(int from, int to);
};
