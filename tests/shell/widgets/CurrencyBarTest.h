/*
 * Fixture for tests of the currency bar: it puts a bar from the templates under the UI manager
 * singleton and fills in the manager's references by hand. The stores, the seams and the hold
 * flags are reset before the player is asked for, then come the bar, its wiring and the window,
 * and two rounds of frames finish the set-up. Tests reach into the bar by path and read labels and
 * positions from it.
 */
#pragma once

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/ui/UIManager.h"
#include "shell/widgets/UpdateCurrency.h"
#include "shell/widgets/UpdateHeart.h"
#include "support/EngineTest.h"

// The shipped currency bar and fly templates under a UI manager, with a fresh player on the virtual clock, and a
// window on a canvas of its own for flights to start from.
class CurrencyBarTest : public EngineTest {
protected:
    CurrencyBarTest()
    {
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        // Static flags, so a value left on by one test would otherwise still hold in the next.
        UIManager::holdOnUpdateCoin = UIManager::holdOnUpdateSoftCoin = UIManager::holdOnUpdateSeasonEventCoin = false;
        player = PlayerDataManager::Instance();
        ui = UIManager::Instance();
        bar = Templates::Instantiate("CurrencyBar", ui->GetTransform());
        // Must follow the line above, since the pieces are looked up inside the new bar.
        Wire();
        window = Build(R"({"name": "Window", "components": {"Canvas": {}}, "children": [
            {"name": "Reward", "components": {"RectTransform": {"sizeDelta": [80, 80]}}}]})");
        RunFrames(2);
    }

    ~CurrencyBarTest() override
    {
        // What a test put into the seams must not outlive the test, so they are emptied at the end
        // as well as at the start.
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    // The path begins below the bar, and the result of Find is used as it comes, so the path must
    // exist in the template.
    template <class T>
    Ref<T> Piece(std::string_view path) const
    {
        return bar->GetTransform().Find(path)->GetObject().GetComponent<T>();
    }

    Ref<GameObject> Object(std::string_view path) const
    {
        return Ref<GameObject>{bar->GetTransform().Find(path)->GetObject()};
    }

    // The place a flight starts from: an 80 by 80 rectangle on the window's canvas, outside the
    // bar.
    Ref<Transform> Source() const { return window->GetTransform().Find("Reward"); }

    std::string CoinLabel() const { return Piece<Text>("Canvas/Bar/Coins/Count")->GetText(); }

    float BarY() const { return Piece<RectTransform>("Canvas/Bar")->AnchoredPosition().y; }

    PlayerDataManager* player = nullptr;
    UIManager* ui = nullptr;
    Ref<GameObject> bar;
    Ref<GameObject> window;

private:
    // Const although it fills in so much: the changes go to the manager behind the pointer, not to
    // the fixture.
    void Wire() const
    {
        ui->ObjCoinCurrencyPanel = bar;
        ui->CoinCurrencyCamera = Piece<Camera>("BarCamera");
        ui->updateCoin = Piece<UpdateCoin>("Canvas/Bar/Coins/Count");
        ui->updateSoftCoin = Piece<UpdateSoftCoin>("Canvas/Bar/SoftCoins/Count");
        ui->updateSeasonEventCoin = Piece<UpdateSeasonEventCoin>("Canvas/Bar/SeasonCoins/Count");
        ui->ButtonCoin = Piece<Button>("Canvas/Bar/Coins/Add");
        ui->ObjSoftCoin = Object("Canvas/Bar/SoftCoins");
        // Here the manager gets the icon alone, whereas for soft coins it gets the whole counter.
        ui->ObjSeasonEventCoin = Object("Canvas/Bar/SeasonCoins/Icon");
        ui->ObjTopBarHeart = Piece<UpdateHeart>("Canvas/Bar/Hearts");
        // The effects are taken with Get and stay templates; unlike the bar, none of them is
        // instantiated by the wiring.
        ui->PrefabGetCoinEffect1 = Templates::Get("GetCoinEffect1");
        ui->PrefabGetCoinEffect2 = Templates::Get("GetCoinEffect2");
        ui->PrefabGetCoinEffect3 = Templates::Get("GetCoinEffect3");
        ui->PrefabGetSoftCoinEffect1 = Templates::Get("GetSoftCoinEffect1");
        ui->PrefabGetSoftCoinEffect2 = Templates::Get("GetSoftCoinEffect2");
        ui->PrefabGetSoftCoinEffect3 = Templates::Get("GetSoftCoinEffect3");
        // The field for the first season effect has no "Get" in its name while the other two have
        // it; the template names go without it in all three.
        ui->PrefabSeasonEventCoinEffect1 = Templates::Get("SeasonEventCoinEffect1");
        ui->PrefabGetSeasonEventCoinEffect2 = Templates::Get("SeasonEventCoinEffect2");
        ui->PrefabGetSeasonEventCoinEffect3 = Templates::Get("SeasonEventCoinEffect3");
    }
};
