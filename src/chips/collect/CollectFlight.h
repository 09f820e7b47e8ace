#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "leveldata/CollectBlockType.h"

class Chip;
enum class SpawnStringEffectType;

// The way a bring-down item and a clock leave the board: a light flares on the item's cell and a bag swallows it, the
// item lets go of its cell, and the bag flies to the goal's counter with a trail, taking the item's moves to the
// player. The item goes back to the pool "Blocks" when the bag lands. It runs on the item and keeps its `matching`
// mark until then.
struct CollectFlight {
    SpawnStringEffectType bag;
    CollectBlockType goal;
    int bonusMoves = 0;
};

Routine SwallowAndThrow(Ref<Chip> item, CollectFlight flight);

// A piece of the pool "GameEffect" at a place, or nothing when the pool or its template is missing.
Ref<GameObject> PlaceGameEffect(SpawnStringEffectType kind, Vector3 position);
// Hands an effect back to "GameEffect" after a while; nothing for a missing one.
void ReturnGameEffect(const Ref<GameObject>& effect, float seconds);
