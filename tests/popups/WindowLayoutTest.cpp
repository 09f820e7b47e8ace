/*
 * Opens shop, offer, game over and start windows, lets them come to rest, and compares the world
 * rectangles of their parts to find pictures, prices and buttons that collide. OpenAtRest does the
 * opening and waiting, RectOf finds a part by its path, and Overlap compares two rectangles. The
 * last tests check written text instead: the level on the start window's ribbon and the reward
 * counts in several languages. Language and store state are shared by the whole process, so they
 * are put back after use.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupTest.h"
#include "popups/season/PopupSeasonEventPackageShop.h"
#include "popups/shops/ItemsShopCoin.h"
#include "popups/shops/OfferPrice.h"
#include "services/store/IAPManager.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace {

// Windows at rest, measured on their rectangles.
class WindowLayout : public PopupTest {
protected:
    // The store is reset before the IAPManager is asked for, so it starts from a fresh store. The
    // call's result isn't needed, and two frames pass before any window opens.
    WindowLayout()
    {
        Store::Reset();
        IAPManager::Instance();
        RunFrames(2);
    }

    ~WindowLayout() override { Store::Reset(); }

    // Returns a reference, so a window that can't be made ends the test with an exception that
    // names its type. The two seconds let the opening movement finish; measured earlier, the
    // rectangles could still be changing.
    Popup& OpenAtRest(PopupType type)
    {
        Popup* const popup = Open(type);
        if (!popup)
            throw std::runtime_error(fmt::format("no window of type {}", Name(type)));
        RunSeconds(2.f);
        return *popup;
    }

    // World rectangles share one space, so parts under different parents can be compared directly.
    // A missing path throws with the root's name and the path, which tells a renamed template part
    // from a layout failure.
    static Rect RectOf(const GameObject& root, std::string_view path)
    {
        const Ref<Transform> found = root.GetTransform().Find(path);
        if (!found)
            throw std::runtime_error(fmt::format("{} has no {}", root.Name(), path));
        return found->GetObject().GetComponent<RectTransform>()->WorldRect();
    }
};

bool Overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so parts that only touch don't overlap: with a from 0 to 10 and
    // b starting at 10, 10 < 10 is false. Both axes must overlap for a true result.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(WindowLayout, TheCoinShopsAmountsClearTheirPictures)
{
    const Popup& shop = OpenAtRest(PopupType::PopupShopCoin);
    int rows = 0;
    for (const Transform* const row : shop.GetObject().GetTransform().Find("MainView/Short")->Children()) {
        const GameObject& object = row->GetObject();
        // Children that are neither coin rows nor package rows are skipped, and so are inactive
        // rows, which the player doesn't see.
        if ((!object.TryGet<ItemsShopCoin>() && !object.TryGet<ItemsShopCoinPackage>()) || !object.IsActiveSelf())
            continue;
        ++rows;
        const Rect amount = RectOf(object, "Coins");
        EXPECT_FALSE(Overlap(amount, RectOf(object, "Icon"))) << object.Name();
        EXPECT_FALSE(Overlap(amount, RectOf(object, "Buy"))) << object.Name();
        // Item0 to Item3 are optional, so each one is looked up first; RectOf would throw for a
        // row without it.
        for (int item = 0; item < 4; ++item)
            if (object.GetTransform().Find(fmt::format("Item{}", item)))
                EXPECT_FALSE(Overlap(amount, RectOf(object, fmt::format("Item{}", item)))) << object.Name();
    }
    // Guards the loop itself: if the rows moved or lost their components, no rectangle would be
    // compared and the test would pass without checking anything.
    EXPECT_GE(rows, 5);
}

// The windows that raise the currency bar over themselves keep their title and close button under it.
TEST_F(WindowLayout, NoWindowReachesUnderTheCurrencyBarOverIt)
{
    for (const PopupType type :
         {PopupType::PopupShopCoin, PopupType::PopupShopHeart, PopupType::PopupInGameItemStore,
          PopupType::PopupGameOver, PopupType::PopupGameOverAdView, PopupType::PopupWinningStreakGameOver}) {
        const GameObject& window = OpenAtRest(type).GetObject();
        // The top edge is y + height, since y grows upwards. Adding kBarShownY gives the middle of
        // the bar, and half its height, 32, comes off for the lower edge: a top at 1000 and an
        // offset of -40 would give 1000 - 40 - 32 = 928.
        const Rect screen = window.GetComponent<RectTransform>()->WorldRect();
        // The bar's strip, 64 high, hangs from the top of the screen.
        const float barBottom = screen.y + screen.height + UIManager::kBarShownY - 32.f;
        // A window may lack either part, so only those found are held against the bar.
        for (const char* const part : {"MainView/Ribbon", "MainView/Close"})
            if (window.GetTransform().Find(part))
                EXPECT_LE(RectOf(window, part).Max().y, barBottom) << window.Name() << " " << part;
        // Each window gets a second to close, so the next one is measured without it.
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
    }
}

// The price before the discount has a line through it, as wide as its text, and no line is left without one.
TEST_F(WindowLayout, OldPricesAreStruckThrough)
{
    // Counts the windows that really showed an old price, because the loop also accepts windows
    // without one.
    int struck = 0;
    for (const PopupType type : {PopupType::PopupHeartCharge2Hour, PopupType::PopupSpecialOffer,
                                 PopupType::PopupStarterPack, PopupType::PopupEventEpisodeCoinPack}) {
        const GameObject& window = OpenAtRest(type).GetObject();
        const Ref<Transform> price = window.GetTransform().Find("MainView/OrgPrice");
        ASSERT_TRUE(price) << window.Name();
        Text& text = *price->GetObject().GetComponent<Text>();
        // An old price counts only if the object is visible through all its parents and has text;
        // either one alone would leave nothing to strike.
        if (price->GetObject().IsActiveInHierarchy() && !text.GetText().empty()) {
            ++struck;
            const Ref<Transform> line = price->Find("Strike");
            ASSERT_TRUE(line && line->GetObject().IsActiveInHierarchy()) << window.Name();
            const Rect written = price->GetObject().GetComponent<RectTransform>()->WorldRect();
            const Rect across = line->GetObject().GetComponent<RectTransform>()->WorldRect();
            // The line is measured against the width of the text, not of its box, since a box can
            // be wider or narrower than what is written in it.
            EXPECT_GE(across.width, text.PreferredSize(1000.f).x) << window.Name();
            EXPECT_NEAR(across.Center().x, written.Center().x, 1.f) << window.Name();
            // The line may sit off the middle by a sixth of the box's height, so a box 48 high
            // allows 8 either way. Sideways only 1 is allowed.
            EXPECT_NEAR(across.Center().y, written.Center().y, written.height / 6.f) << window.Name();
        } else if (const Ref<Transform> line = price->Find("Strike"); line && line->GetObject().IsActiveInHierarchy()) {
            // Without an old price there is nothing to strike.
            EXPECT_LT(line->GetObject().GetComponent<RectTransform>()->WorldRect().width, 0.5f) << window.Name();
        }
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
    }
    // At least two of the four windows must have shown an old price, or the checks on the line
    // would hardly have run.
    EXPECT_GE(struck, 2);
}

// Each season pack keeps its old price clear of the rewards over it and of the buy button under it.
TEST_F(WindowLayout, TheSeasonPacksOldPricesClearTheirButtons)
{
    // This shop is opened through its own Open, not the fixture's. The cast gives null both for a
    // failed creation and for another type, and the assertion below catches either.
    auto* const shop =
        dynamic_cast<PopupSeasonEventPackageShop*>(manager->Create(PopupType::PopupSeasonEventPackageSale));
    ASSERT_TRUE(shop);
    shop->Open();
    RunSeconds(2.f);
    for (const Ref<SeasonEventPackageItem>& pack : shop->packageItems) {
        ASSERT_TRUE(pack);
        const GameObject& item = pack->GetObject();
        const Rect price = RectOf(item, "OrgPrice");
        EXPECT_FALSE(Overlap(price, RectOf(item, "Buy"))) << item.Name();
        EXPECT_FALSE(Overlap(price, RectOf(item, "Boosters"))) << item.Name();
    }
}

// The start window's booster panel keeps its title inside its rim.
TEST_F(WindowLayout, TheBoosterPanelsTitleStaysInsideItsRim)
{
    const GameObject& window = OpenAtRest(PopupType::PopupGameStart).GetObject();
    const Rect panel = RectOf(window, "MainView/PreBoosters");
    const Rect title = RectOf(window, "MainView/PreBoosters/Title");
    // The title must stay 16 inside the panel on both sides: in a panel from 100 to 500 it may
    // reach from 116 to 484.
    constexpr float kRim = 16.f;
    EXPECT_GE(title.x, panel.x + kRim);
    EXPECT_LE(title.Max().x, panel.Max().x - kRim);
}

} // namespace

// The start window's ribbon writes the level in the player's language, as the lobby's play button does.
TEST_F(WindowLayout, TheStartWindowsRibbonWritesTheLevelInThePlayersLanguage)
{
    const std::string before = Settings::Current().language;
    for (const auto& [language, written] : {std::pair{"ru", "Уровень 7"}, std::pair{"ja", "レベル 7"}}) {
        Settings::Current().language = language;
        // An existing text manager would keep the texts of the language before, so it is destroyed
        // at once and the next window has to get them anew. There may be none yet, hence the
        // check.
        if (LocalizingStringManager* const texts = LocalizingStringManager::Existing())
            DestroyNow(&texts->GetObject());
        auto* const start = dynamic_cast<PopupGameStart*>(manager->Create(PopupType::PopupGameStart));
        ASSERT_TRUE(start);
        start->Open(7);
        RunFrames(2);
        EXPECT_EQ(
            start->GetObject().GetTransform().Find("MainView/Ribbon/Text")->GetObject().GetComponent<Text>()->GetText(),
            written)
            << language;
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
    }
    // The language goes back first and the text manager is destroyed after it, so later tests
    // don't find Japanese texts.
    Settings::Current().language = before;
    if (LocalizingStringManager* const texts = LocalizingStringManager::Existing())
        DestroyNow(&texts->GetObject());
}

// The counts of the offers' and packs' rewards group their digits as the currency bar over them does.
TEST(OfferRewardLabel, GroupsTheDigitsOfItsCount)
{
    const std::string before = Settings::Current().language;
    // The same 1200 needs a comma in English and a point in German. A count of 3 has nothing to
    // group, and hours are written as "2h", without the x of the other rewards.
    for (const auto& [language, coins] : {std::pair{"en", "x1,200"}, std::pair{"de", "x1.200"}}) {
        Settings::Current().language = language;
        EXPECT_EQ(OfferPrice::RewardLabel(ServerItemIndex::Coin, 1200), coins) << language;
        EXPECT_EQ(OfferPrice::RewardLabel(ServerItemIndex::BoosterHammer, 3), "x3") << language;
        EXPECT_EQ(OfferPrice::RewardLabel(ServerItemIndex::UnlimitHeartHour, 2), "2h") << language;
    }
    Settings::Current().language = before;
}
