#pragma once

#include "engine/render/Sprite.h"
#include "ingame/boosters/Booster.h"
#include "playerdata/tables/PacketDataSpecItemData.h"
#include "popups/Popup.h"

#include <optional>

class Image;
class Text;

// Sells a pack of three in-level boosters for coins when the player taps a booster with none left. Without enough
// coins it sends the player to the coin shop and stays beneath it. The bought boosters fly into their button.
class PopupInGameItemStoreNew final : public Popup {
public:
    static constexpr int kPackCount = 3;

    // One pack of the store: the item id, the price in coins and the texts of its window.
    struct Offer {
        int iid;
        int price;
        const char* titleKey;
        const char* descKey;
    };
    // The offer of a booster type; the four sold here have their own, any other type none.
    static std::optional<Offer> OfferOf(Booster::BoosterType type);

    static void Describe(Fields<PopupInGameItemStoreNew>& f);

    void Open(Booster::BoosterType boosterType);
    void OnEventClose() override;
    void OnPressBuyItem();

    Ref<Text> TextTitle;
    Ref<Text> TextDesc;
    Ref<Text> TextItemCount;
    Ref<Text> TextItemPrice;
    Ref<Image> ImageItemType;
    Sprite spriteHammer;
    Sprite spriteCandyPack;
    Sprite spriteHBomb;
    Sprite spriteVBomb;
    Sprite spriteHammerB;
    Sprite spriteCandyPackB;
    Sprite spriteHBombB;
    Sprite spriteVBombB;
    std::optional<PacketDataSpecItemData> itemData;
    Booster::BoosterType buyBoosterType = Booster::BoosterType::Hammer;

private:
    Sprite SpriteOf(Booster::BoosterType type, bool special) const;
};
