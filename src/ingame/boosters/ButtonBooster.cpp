/*
 * Gives an in-game button the booster component of its kind and stands between the two. Starting
 * it adds the component, hands over the button's parts and picture, and lets the kind prepare
 * itself. Count updates and presses are then passed on, and before that start they reach no
 * booster.
 */
#include "ingame/boosters/ButtonBooster.h"

#include "engine/scene/Fields.h"
#include "ingame/boosters/BoosterCandyPack.h"
#include "ingame/boosters/BoosterLineBomb.h"
#include "ingame/boosters/BoosterMagicHammer.h"
#include "ingame/boosters/BoosterShuffle.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(ButtonBooster);

namespace {

Ref<Booster> AddKind(GameObject& button, Booster::BoosterType type)
{
    switch (type) {
    case Booster::BoosterType::CandyPack: return button.AddComponent<BoosterCandyPack>();
    case Booster::BoosterType::Shuffle: return button.AddComponent<BoosterShuffle>();
    case Booster::BoosterType::HBomb: return button.AddComponent<BoosterHBomb>();
    case Booster::BoosterType::VBomb: return button.AddComponent<BoosterVBomb>();
    // The hammer also serves every kind not listed above, such as Move5 or NONE.
    default: return button.AddComponent<BoosterMagicHammer>();
    }
}

} // namespace

void ButtonBooster::Describe(Fields<ButtonBooster>& f)
{
    f.Field("buttonBuy", &ButtonBooster::buttonBuy);
    f.Field("buttonNumberObj", &ButtonBooster::buttonNumberObj);
    f.Field("itemImage", &ButtonBooster::itemImage);
    f.Field("TextBoosterCount", &ButtonBooster::TextBoosterCount);
    f.Field("itemSprites", &ButtonBooster::itemSprites);
    // It takes no parameter, so a BoosterButton message on the same object can call it by this
    // name.
    f.Operation("UseBoosterInterface", &ButtonBooster::UseBoosterInterface);
}

void ButtonBooster::ForceStart(Booster::BoosterType type)
{
    boosterType = type;
    // The component is added once, so a later start keeps the kind that the first one chose.
    if (!booster)
        booster = AddKind(GetObject(), type);
    // The parts are handed over before the booster starts, because its caching fills only those
    // still empty.
    booster->buttonBuy = buttonBuy;
    booster->buttonNumberObj = buttonNumberObj;
    booster->itemImage = itemImage;
    booster->TextBoosterCount = TextBoosterCount;
    // The type's number is the index of its picture: Shuffle, 2, takes the third sprite. A short
    // list or an empty entry leaves the image as it was.
    const auto kind = static_cast<std::size_t>(type);
    if (itemImage && kind < itemSprites.size() && itemSprites[kind])
        itemImage->SetSprite(itemSprites[kind]);
    booster->ForceStart();
    booster->SetUiIndex(uiIndex);
    UpdateTextBoosterCount();
}

void ButtonBooster::UpdateTextBoosterCount()
{
    if (booster)
        booster->UpdateTextBoosterCount();
}

void ButtonBooster::UseBoosterInterface()
{
    UIManager::Instance()->shakeSelectedBooster = false;
    if (!booster)
        return;
    // The index is passed again at each press, so a change since the start is taken up.
    booster->SetUiIndex(uiIndex);
    booster->UseBooster(false);
}
