/*
 * Runs a shop where season coins buy items under daily limits. OnStart clones one row per table
 * entry, restores today's purchase counts from the saved preferences, and opens the info popup the
 * first time. A press on a row goes to the shop, which checks coins and limit, grants the item,
 * refreshes the rows and saves the counts. The item table, the row objects and the counts share
 * one order, with index = id - 1, and must stay in step.
 */
#include "popups/season/PopupSeasonEventShop.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/SeasonEventData.h"
#include "meta/events/Countdown.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "popups/season/PopupSeasonEventPackageShop.h"
#include "popups/shops/PopupRewardItems.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

REGISTER_COMPONENT(PopupSeasonEventShop);
REGISTER_COMPONENT(SeasonEventShopItem);

namespace {

// These keys name values kept between sessions. Under a changed key the saved value is no longer
// found and the default applies, so limits, the free item or the first-time info would start over.
constexpr std::string_view kRefreshDayKey = "SeasonEventShopRefreshDayOfYear";
constexpr std::string_view kBuyCountKey = "SeasonEventBuyCountJson";
constexpr std::string_view kFirstSeasonEventKey = "FirstSeasonEvent";
constexpr std::string_view kLastFreeDayKey = "LastFreeSeasonEventItemDayOfYear";
// Must remain the id of the table's first entry, because the free purchase refreshes its row with
// listBuyItemCount[0].
constexpr int kFreeRowId = 1;
constexpr double kSecondsPerDay = 24 * 60 * 60;

Preferences& Saved()
{
    return Preferences::Obscured();
}

int Today()
{
    return Clock::Now().DayOfYear();
}

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

// The fields are id, item, amount, price and daily limit: row 2 gives 30 minutes for 40 season
// coins, up to three times a day. The ids must run from 1 to kRows in order, since purchases index
// the counts by id - 1 while the refresh loops go by position.
const std::array<PopupSeasonEventShop::SeasonEventShopItemData, PopupSeasonEventShop::kRows>
    PopupSeasonEventShop::defaultItemData{{
        {1, ServerItemIndex::UnlimitHeartMinute, 10, 15, 3},
        {2, ServerItemIndex::UnlimitHeartMinute, 30, 40, 3},
        {3, ServerItemIndex::PreBoosterHBomb, 1, 10, 3},
        {4, ServerItemIndex::PreBoosterSimpleBomb, 1, 10, 3},
        {5, ServerItemIndex::BoosterShuffle, 1, 10, 5},
        {6, ServerItemIndex::BoosterHammer, 1, 20, 5},
        {7, ServerItemIndex::BoosterVBomb, 1, 30, 3},
        {8, ServerItemIndex::BoosterCandyPack, 1, 50, 1},
    }};

void PopupSeasonEventShop::Describe(Fields<PopupSeasonEventShop>& f)
{
    f.Base<Popup>();
    f.Field("ObjBaseItem", &PopupSeasonEventShop::ObjBaseItem);
    f.Field("TextRemainTime", &PopupSeasonEventShop::TextRemainTime);
    f.Field("ObjClaimBonus", &PopupSeasonEventShop::ObjClaimBonus);
    f.Operation("OnPressInfo", &PopupSeasonEventShop::OnPressInfo);
    f.Operation("OnPressPackageSale", &PopupSeasonEventShop::OnPressPackageSale);
}

void PopupSeasonEventShop::OnStart()
{
    // The start of tomorrow, which OnFrame counts down to as the moment the limits reset.
    nextDay = Clock::Now().Date().AddDays(1);
    listObjItems.clear();
    if (ObjBaseItem) {
        Transform* const parent = ObjBaseItem->GetTransform().Parent();
        for (std::size_t i = 0; i < defaultItemData.size(); ++i) {
            const Ref<GameObject> row = Instantiate(ObjBaseItem, Ref<Transform>{parent});
            row->SetName(fmt::format("Item{}", defaultItemData[i].id));
            row->SetActive(true);
            listObjItems.push_back(row);
        }
        // The template goes after the last clone is made; left in place, it would stand among the
        // rows as an extra one without data.
        DestroyNow(ObjBaseItem);
        ObjBaseItem = {};
    }
    SetShown(ObjClaimBonus, !PlayerDataManager::Instance()->IsReceivedSeasonEventSpecialBonus);

    const int today = Today();
    // With nothing saved, the default of yesterday makes this count as a new day. The read must
    // come before the write below, or the saved day would match today on every opening.
    const int refreshDay = Saved().GetInt(kRefreshDayKey, today - 1);
    Saved().SetInt(kRefreshDayKey, today);

    listBuyItemCount.fill(0);
    // Each row needs its data before UpdateItem can compare a count with its limit, so this pass
    // comes before the saved counts are applied.
    for (std::size_t i = 0; i < listObjItems.size(); ++i)
        if (const Ref<SeasonEventShopItem> item = listObjItems[i]->GetComponent<SeasonEventShopItem>())
            item->SetItem(defaultItemData[i]);

    // The daily limits start again when the day changes.
    if (refreshDay == today) {
        const std::string stored = Saved().GetString(kBuyCountKey);
        // Parsing with exceptions off turns empty or broken text into a discarded value, which is
        // no array, so the counts stay 0. A short array fills just the first rows: [3,0,1] sets
        // three and leaves five at 0. Negative numbers become 0.
        const nlohmann::json counts = nlohmann::json::parse(stored, nullptr, false);
        if (counts.is_array())
            for (std::size_t i = 0; i < std::min(counts.size(), listBuyItemCount.size()); ++i)
                if (counts[i].is_number_integer())
                    listBuyItemCount[i] = std::max(0, counts[i].get<int>());
        for (std::size_t i = 0; i < listObjItems.size(); ++i)
            if (const Ref<SeasonEventShopItem> item = listObjItems[i]->GetComponent<SeasonEventShopItem>())
                item->UpdateItem(listBuyItemCount[i]);
    }
    // Also needed when the day has changed: the refresh day already says today, so unless the
    // zeros are written now, the next opening today would load the earlier day's counts.
    SaveBuyCount();

    // A missing value reads as true, so the info popup opens by itself once; the flag is cleared
    // before the popup is created.
    if (Saved().GetBool(kFirstSeasonEventKey, true)) {
        Saved().SetBool(kFirstSeasonEventKey, false);
        if (Popup* const info = PopupManager::Instance()->Create(PopupType::PopupSeasonEventInfo))
            info->BaseOpen();
    }
}

void PopupSeasonEventShop::OnFrame()
{
    if (!TextRemainTime)
        return;
    const DateTime now = Clock::Now();
    // True at exactly 86400 seconds or less, and also after the season's end, when the difference
    // is negative.
    const bool lastDay =
        (SeasonEventData::GetPeriodEndDateTime(SeasonEventData::CurrentSeasonEvent()) - now).TotalSeconds() <=
        kSecondsPerDay;
    // In the season's last day the limits will not reset again, so the box goes.
    Transform* const box = TextRemainTime->GetTransform().Parent();
    if (lastDay) {
        if (box)
            box->GetObject().SetActive(false);
        return;
    }
    TextRemainTime->SetText(Utils::ConvertToTimeFormatString2(SecondsLeft(nextDay)));
}

bool PopupSeasonEventShop::CanRecvFreeItem()
{
    // The default of yesterday makes the free item available when none was ever taken.
    const int today = Today();
    return Saved().GetInt(kLastFreeDayKey, today - 1) != today;
}

void PopupSeasonEventShop::SaveBuyCount() const
{
    // Writes a plain array of eight numbers without ids, so OnStart matches them to rows purely by
    // position.
    Saved().SetString(kBuyCountKey, nlohmann::json(listBuyItemCount).dump());
}

void PopupSeasonEventShop::Grant(const SeasonEventShopItemData& data)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (data.item_index == ServerItemIndex::BoosterShuffle)
        // The general reward path has no stock for the shuffle, so the shop adds it itself.
        player.IncreaseBoosterData(Booster::BoosterType::Shuffle, data.item_count,
                                   AppEventManager::ItemEarnedBy::SeasonEventShop);
    else
        player.RewardServerItem(data.item_index, data.item_count, AppEventManager::ItemEarnedBy::SeasonEventShop, -1,
                                false);
    // The item is granted before this popup is created, so the player has it even when no popup
    // comes back.
    if (auto* const reward = PopupManager::Instance()->Create<PopupRewardItems>(PopupType::PopupRewardItems))
        reward->Open(data.item_index, data.item_count, false);
}

void PopupSeasonEventShop::OnPressBuyItem(Ref<GameObject> row)
{
    if (IsClosing() || !row)
        return;
    const Ref<SeasonEventShopItem> item = row->GetComponent<SeasonEventShopItem>();
    // A row that was not given its data still has id 0 and stops here. The range check keeps id -
    // 1 a valid index for the counts below, as SetItem sets id and data together.
    if (!item || item->id < 1 || item->id > static_cast<int>(kRows))
        return;
    const SeasonEventShopItemData data = item->data;
    if (data.id == kFreeRowId && CanRecvFreeItem()) {
        // The day is saved before the row is updated, because UpdateItem asks CanRecvFreeItem
        // which button to show. A free item is not added to the counts, so the first row can still
        // be bought three times that day for 15 coins each.
        Saved().SetInt(kLastFreeDayKey, Today());
        item->UpdateItem(listBuyItemCount[0]);
        SoundSFX::Play(SFXIndex::BuyBooster);
        Grant(data);
        return;
    }

    PlayerDataManager& player = *PlayerDataManager::Instance();
    // A reference into the array, so the increment below changes the count that the row refresh
    // and SaveBuyCount read.
    int& bought = listBuyItemCount[static_cast<std::size_t>(data.id - 1)];
    if (player.SeasonEventCoin() < data.price || bought >= data.exchange_count)
        return;
    SoundSFX::Play(SFXIndex::BuyBooster);
    player.DecreaseSeasonEventCoin(data.price);
    Grant(data);
    ++bought;
    // Spending coins can put other rows out of reach, so they are all refreshed: with 50 coins,
    // buying row 7 for 30 leaves 20, and row 2 at 40 can no longer be pressed.
    for (std::size_t i = 0; i < listObjItems.size(); ++i)
        if (listObjItems[i])
            if (const Ref<SeasonEventShopItem> other = listObjItems[i]->GetComponent<SeasonEventShopItem>())
                other->UpdateItem(listBuyItemCount[i]);
    SaveBuyCount();
}

void PopupSeasonEventShop::OnPressInfo()
{
    if (IsClosing())
        return;
    if (Popup* const info = PopupManager::Instance()->Create(PopupType::PopupSeasonEventInfo))
        info->BaseOpen();
}

void PopupSeasonEventShop::OnPressPackageSale()
{
    if (IsClosing())
        return;
    if (auto* const sale =
            PopupManager::Instance()->Create<PopupSeasonEventPackageShop>(PopupType::PopupSeasonEventPackageSale))
        sale->Open();
}

void SeasonEventShopItem::Describe(Fields<SeasonEventShopItem>& f)
{
    f.Field("ImageRewardItem", &SeasonEventShopItem::ImageRewardItem);
    f.Field("TextRewardCount", &SeasonEventShopItem::TextRewardCount);
    f.Field("ObjButtonFree", &SeasonEventShopItem::ObjButtonFree);
    f.Field("ObjButtonSoldOut", &SeasonEventShopItem::ObjButtonSoldOut);
    f.Field("ObjButtonBuy", &SeasonEventShopItem::ObjButtonBuy);
    f.Field("TextSeasonEventCoinPrice", &SeasonEventShopItem::TextSeasonEventCoinPrice);
    f.Field("TextExchangeCount", &SeasonEventShopItem::TextExchangeCount);
    f.Operation("OnPressBuy", &SeasonEventShopItem::OnPressBuy);
}

void SeasonEventShopItem::SetItem(const PopupSeasonEventShop::SeasonEventShopItemData& value)
{
    data = value;
    id = value.id;
    // Shows the row as unused; OnStart calls UpdateItem again when there are saved counts for
    // today.
    UpdateItem(0);
}

void SeasonEventShopItem::UpdateItem(int buyCount)
{
    // Timed hearts use the plain heart's picture and a text such as "10m", while other items show
    // an amount such as "+1".
    const bool minutes = data.item_index == ServerItemIndex::UnlimitHeartMinute;
    if (ImageRewardItem)
        ImageRewardItem->SetSprite(
            UIManager::Instance()->GetServerRewardItemTypeSprite(minutes ? ServerItemIndex::Heart : data.item_index));
    if (TextRewardCount)
        TextRewardCount->SetText(minutes ? fmt::format("{}m", data.item_count) : fmt::format("+{}", data.item_count));
    if (TextSeasonEventCoinPrice)
        TextSeasonEventCoinPrice->SetText(std::to_string(data.price));
    // Shows what is left against the limit: two purchases out of five read "3/5".
    if (TextExchangeCount)
        TextExchangeCount->SetText(fmt::format("{}/{}", data.exchange_count - buyCount, data.exchange_count));

    // Hiding the three buttons first leaves one to show below, whatever state the row was in. The
    // free button takes precedence, even over sold out.
    SetShown(ObjButtonFree, false);
    SetShown(ObjButtonSoldOut, false);
    SetShown(ObjButtonBuy, false);
    if (id == kFreeRowId && PopupSeasonEventShop::CanRecvFreeItem()) {
        SetShown(ObjButtonFree, true);
    } else if (buyCount < data.exchange_count) {
        SetShown(ObjButtonBuy, true);
        // With too few coins the buy button stays visible but cannot be pressed, so the player
        // still sees the price.
        if (ObjButtonBuy)
            if (const Ref<Button> button = ObjButtonBuy->GetComponent<Button>())
                button->SetInteractable(PlayerDataManager::Instance()->SeasonEventCoin() >= data.price);
    } else {
        SetShown(ObjButtonSoldOut, true);
    }
}

void SeasonEventShopItem::OnPressBuy()
{
    // The row passes its own object, from which the shop gets this component back; outside a shop
    // the press does nothing.
    if (const Ref<PopupSeasonEventShop> shop = GetObject().GetComponentInParent<PopupSeasonEventShop>())
        shop->OnPressBuyItem(Ref<GameObject>{GetObject()});
}
