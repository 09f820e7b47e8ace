#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/Booster.h"

// One booster button of the in-game display: the booster's picture, its count badge and the "buy" badge shown when
// none is left. The display's layout makes one for each booster that the player has enabled, when it starts, and the
// button adds the component of its kind to itself; that component does the work, the button only hands on its click.
class ButtonBooster final : public Component {
public:
    static void Describe(Fields<ButtonBooster>& f);

    // Adds and prepares the booster of the kind.
    void ForceStart(Booster::BoosterType type);
    void UpdateTextBoosterCount();
    // The button's click.
    void UseBoosterInterface();

    Booster::BoosterType boosterType = Booster::BoosterType::NONE;
    int uiIndex = 0;
    Ref<Booster> booster;
    Ref<GameObject> buttonBuy;
    Ref<GameObject> buttonNumberObj;
    Ref<Image> itemImage;
    Ref<Text> TextBoosterCount;
    // One picture for each kind, by its number: the picture of a kind whose reward item has none.
    std::vector<Sprite> itemSprites;
};
