/*
 * Finds effect templates by name and puts copies of them over board cells. The board and the
 * effects have cameras of their own, so a cell's position is converted before the copy is placed.
 */
#include "ingame/boosters/BoosterEffects.h"

#include "board/Slot.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "match/GameMain.h"

Ref<GameObject> BoosterEffects::Template(std::string_view name)
{
    return Templates::Has(name) ? Templates::Get(name) : Ref<GameObject>{};
}

Ref<GameObject> BoosterEffects::PlaceOnCell(const Ref<GameObject>& source, const Slot& cell, float lift)
{
    if (!source)
        return {};
    const Ref<GameObject> made = Instantiate(source);
    const Vector3 at = OnEffectCamera(cell.GetTransform().Position());
    // The lift is added after the conversion, and depth is fixed at 0.
    made->GetTransform().SetPosition({at.x, at.y + lift, 0.f});
    made->SetActive(true);
    return made;
}

Vector3 BoosterEffects::OnEffectCamera(Vector3 world)
{
    const Camera* const board = Camera::Main();
    const GameMain* const level = GameMain::main.Get();
    if (!board || !level || !level->GameEffectCamera)
        return world;
    // The viewport is the common ground: a cell at (0.5, 0.5) of the board camera lands mid-view
    // in the effect camera.
    return level->GameEffectCamera->ViewportToWorldPoint(board->WorldToViewportPoint(world));
}
