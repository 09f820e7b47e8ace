#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

enum class SpawnStringEffectType;

// The pooled effects that ribbons, yarn and pockets play where they stand. Their templates are not among the ones the
// pool "GameEffect" is built with, so the pool learns each from the template registry the first time it is asked for.
// An effect that neither knows is skipped, and the caller goes on without it. The pool takes each back after the
// given time.
class RibbonEffects final {
public:
    // Under `parent` at `local`, turned `rotation` degrees about the view axis, and mirrored left to right when
    // `mirror` (a half turn about the vertical axis).
    static Ref<GameObject> PlayUnder(SpawnStringEffectType kind, Transform& parent, Vector3 local, float rotation,
                                     bool mirror, float seconds);
    // At a world position.
    static Ref<GameObject> PlayAt(SpawnStringEffectType kind, Vector3 position, float seconds);
    static Ref<GameObject> Spawn(SpawnStringEffectType kind);
};
