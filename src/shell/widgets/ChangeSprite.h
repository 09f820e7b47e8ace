#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class SpriteRenderer;

// Shows `changeSprite` in place of the renderer's own on the store platform that wants it.
class ChangeSpriteForIOS final : public Component {
public:
    static void Describe(Fields<ChangeSpriteForIOS>& f);

    void OnStart() override;

    Ref<SpriteRenderer> targetSpriteRenderer;
    Sprite changeSprite;
};

// Shows the running season event's coin on the image of its object.
class ChangeSpriteSeasonEventCoin final : public Component {
public:
    void OnStart() override;
};
