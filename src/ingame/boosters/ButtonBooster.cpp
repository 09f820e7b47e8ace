#include "ingame/boosters/ButtonBooster.h"

#include "engine/scene/Fields.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(ButtonBooster);

void ButtonBooster::Describe(Fields<ButtonBooster>& f)
{
    f.Field("buttonBuy", &ButtonBooster::buttonBuy);
    f.Field("buttonNumberObj", &ButtonBooster::buttonNumberObj);
    f.Field("itemImage", &ButtonBooster::itemImage);
    f.Field("TextBoosterCount", &ButtonBooster::TextBoosterCount);
    f.Field("itemSprites", &ButtonBooster::itemSprites);
    f.Operation("UseBoosterInterface", &ButtonBooster::UseBoosterInterface);
}

void ButtonBooster::ForceStart(Booster::BoosterType type)
{
    boosterType = type;
    const auto kind = static_cast<std::size_t>(type);
    if (itemImage && kind < itemSprites.size() && itemSprites[kind])
        itemImage->SetSprite(itemSprites[kind]);
    if (buttonBuy)
        buttonBuy->SetActive(false);
    UpdateTextBoosterCount();
}

void ButtonBooster::UpdateTextBoosterCount()
{
    const auto kind = static_cast<std::size_t>(boosterType);
    const auto& counts = PlayerDataManager::Instance()->BoosterCount;
    const int count = kind < counts.size() ? counts[kind].Value() : 0;
    if (buttonBuy)
        buttonBuy->SetActive(count == 0);
    if (buttonNumberObj)
        buttonNumberObj->SetActive(count > 0);
    if (TextBoosterCount)
        TextBoosterCount->SetText(std::to_string(count));
}

void ButtonBooster::UseBoosterInterface()
{
    // Any press ends the low-moves hint. Using a booster on the board comes with the boosters themselves.
    UIManager::Instance()->shakeSelectedBooster = false;
}
