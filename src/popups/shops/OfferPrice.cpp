/*
 * Turns products and rewards into label text through IAPManager and Utils, keeping no state
 * between calls.
 */
#include "popups/shops/OfferPrice.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/Utils.h"

std::string OfferPrice::Rated(IAPManager::StoreProductType product)
{
    return IAPManager::GetPrettyLocalizedPriceString(IAPManager::Instance()->GetProductPrice(product));
}

void OfferPrice::ShowBeforeDiscount(const Ref<Text>& label, IAPManager::StoreProductType product, int rate)
{
    if (!label)
        return;
    // An empty result means there is no earlier price to show.
    const std::string text = IAPManager::GetOrgPriceByDiscount(IAPManager::Instance()->GetProduct(product), rate);
    label->SetText(text);
    // Visibility is set both ways, so a label hidden for one product reappears for the next one
    // that has a text.
    label->GetObject().SetActive(!text.empty());
}

std::string OfferPrice::RewardLabel(ServerItemIndex item, int count)
{
    if (item == ServerItemIndex::UnlimitHeartHour)
        return std::to_string(count) + "h";
    // Counts group their digits as the currency bar does.
    return "x" + Utils::GetCurrencyNumberString(count);
}
