#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/Booster.h"

// One booster button of the in-game display: the booster's picture, its count badge and the "buy" badge shown when
// none is left. The display's layout makes one for each booster that the player has enabled, when it starts.
class ButtonBooster final : public Component {
public:
    static void Describe(Fields<ButtonBooster>& f);

    // Picks the kind's picture and draws its count.
    void ForceStart(Booster::BoosterType type);
    // Shows "buy" exactly when the count is 0, and writes the count.
    void UpdateTextBoosterCount();
    // The button's click.
    void UseBoosterInterface();

    Booster::BoosterType boosterType = Booster::BoosterType::NONE;
    int uiIndex = 0;
    Ref<GameObject> buttonBuy;
    Ref<GameObject> buttonNumberObj;
    Ref<Image> itemImage;
    Ref<Text> TextBoosterCount;
    // One picture for each kind, by its number.
    std::vector<Sprite> itemSprites;
};
