/*
 * Plays the level changes of the rock-candy layer and counts its goal. SetLevel caps the wanted
 * value and starts Lower or Raise; both write level before their first wait and animate
 * afterwards, so level can run ahead of the picture. Redraw brings the picture back in line with
 * level. Crush and Remove both go through SetLevel, but only Crush counts a goal.
 */
#include "board/RockCandy.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

#include <algorithm>

REGISTER_COMPONENT(RockCandy);

void RockCandy::Describe(Fields<RockCandy>& fields)
{
    fields.Field("effSpeed", &RockCandy::effSpeed);
    fields.Field("effSr", &RockCandy::effSr);
    fields.Field("sprites", &RockCandy::sprites);
    fields.Field("mainSr", &RockCandy::mainSr);
}

void RockCandy::OnCreate()
{
    if (!mainSr)
        mainSr = GetComponent<SpriteRenderer>();
    Redraw();
}

void RockCandy::SetLevel(int value)
{
    const int capped = std::clamp(value, 0, static_cast<int>(sprites.size()));
    if (capped < level)
        StartRoutine(Lower(level, capped));
    else if (capped > level)
        StartRoutine(Raise(level, capped));
    else
        Redraw();
}

bool RockCandy::Crush()
{
    if (level <= 0)
        return false;
    Utils::RestartChildrenParticleSystem(&GetObject());
    SetLevel(level - 1);
    // Reads the level that Lower has just written, so StartRoutine has to run a routine up to its
    // first wait at once.
    if (level > 0)
        return false;
    if (GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::RockCandy, true);
    return true;
}

void RockCandy::Remove()
{
    if (level >= 1)
        SetLevel(0);
}

void RockCandy::Redraw()
{
    if (!mainSr)
        return;
    mainSr->SetEnabled(level > 0);
    if (level > 0)
        mainSr->SetSprite(sprites[level - 1]);
}

Routine RockCandy::Lower(int from, int to)
{
    if (from >= 2 && to >= 1 && effSr) {
        // The old look shrinks on effSr while the new one already stands: from 3 to 2, effSr shows
        // sprites[2] and mainSr sprites[1].
        effSr->SetSprite(sprites[from - 1]);
        effSr->SetEnabled(true);
        level = to;
        Redraw();
        co_await Tweens::ScaleTo(effSr, 0.f, effSpeed);
        effSr->GetTransform().SetLocalScale(Vector3::One());
        effSr->SetEnabled(false);
        co_return;
    }
    level = to;
    co_await Tweens::ScaleTo(this, 0.f, effSpeed);
    GetTransform().SetLocalScale(Vector3::One());
    Redraw();
}

Routine RockCandy::Raise(int from, int to)
{
    level = to;
    if (from >= 1 && effSr) {
        // mainSr keeps the old look until effSr has grown the new one to full size; the Redraw
        // after the wait then swaps it.
        if (mainSr)
            mainSr->SetSprite(sprites[from - 1]);
        effSr->GetTransform().SetLocalScale({});
        effSr->SetSprite(sprites[level - 1]);
        effSr->SetEnabled(true);
        co_await Tweens::ScaleTo(effSr, 1.f, effSpeed);
        effSr->SetEnabled(false);
        Redraw();
        co_return;
    }
    GetTransform().SetLocalScale({});
    Redraw();
    co_await Tweens::ScaleTo(this, 1.f, effSpeed);
}
