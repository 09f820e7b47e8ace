/*
 * Runs coin effects as routines on the UI manager, along two separate paths. Show starts Fly,
 * which holds the bar, starts the count-up and launches a FlyOneCoin routine for each coin;
 * ShowToTarget starts JumpToTarget, which launches JumpOneCoin routines and leaves the bar alone.
 * Overlapping flights share the static `running` count, so each BeginBarHold needs its EndBarHold.
 * Windows, coins and canvases are held by Ref and tested again after waits, since they may be
 * destroyed in between.
 */
#include "shell/widgets/CurrencyFlight.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "shell/widgets/UpdateCurrency.h"

#include <algorithm>

namespace {

// What differs between the three currencies.
struct CurrencyArt {
    Ref<GameObject> startBurst;
    Ref<GameObject> flyingCoin;
    Ref<GameObject> arrivalBurst;
    float startBurstSeconds;
    Ref<UpdateCurrency> counter;
    // Points at a static flag of UIManager, so a write through it is seen by every flight of the
    // same currency.
    bool* hold;
    float countUpBase;
    // The parent of the coin during its flight; `target` and `arrival` are local positions under
    // it. Without it no coin flies.
    Ref<Transform> flyParent;
    Vector3 target;
    Vector3 arrival;
    // The balance at the moment ArtOf ran, not a live value.
    int balance;
};

constexpr Vector3 kBarCoinTarget{-90.f, 4.f, 0.f};
constexpr Vector3 kBarCoinArrival{-90.f, 4.f, -2.f};
constexpr float kControlPointX = -90.f;
constexpr float kControlPointDrop = 50.f;

Ref<Transform> ParentOf(const Ref<Button>& button)
{
    return button ? Ref<Transform>{button->GetTransform().Parent()} : Ref<Transform>{};
}

Ref<Transform> TransformOf(const Ref<GameObject>& object)
{
    return object ? Ref<Transform>{object->GetTransform()} : Ref<Transform>{};
}

CurrencyArt ArtOf(const UIManager& ui, FlyCurrency currency)
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    switch (currency) {
    case FlyCurrency::Coin:
        return {ui.PrefabGetCoinEffect1,
                ui.PrefabGetCoinEffect2,
                ui.PrefabGetCoinEffect3,
                0.1f,
                ui.updateCoin,
                &UIManager::holdOnUpdateCoin,
                0.6f,
                ParentOf(ui.ButtonCoin),
                kBarCoinTarget,
                kBarCoinArrival,
                player.Coin()};
    case FlyCurrency::SoftCoin:
        return {ui.PrefabGetSoftCoinEffect1,
                ui.PrefabGetSoftCoinEffect2,
                ui.PrefabGetSoftCoinEffect3,
                1.f,
                ui.updateSoftCoin,
                &UIManager::holdOnUpdateSoftCoin,
                0.6f,
                TransformOf(ui.ObjSoftCoin),
                kBarCoinTarget,
                kBarCoinArrival,
                player.SoftCoin()};
    case FlyCurrency::SeasonEventCoin: break;
    }
    return {ui.PrefabSeasonEventCoinEffect1,
            ui.PrefabGetSeasonEventCoinEffect2,
            ui.PrefabGetSeasonEventCoinEffect3,
            1.f,
            ui.updateSeasonEventCoin,
            &UIManager::holdOnUpdateSeasonEventCoin,
            0.4f,
            TransformOf(ui.ObjSeasonEventCoin),
            Vector3{},
            Vector3{},
            player.SeasonEventCoin()};
}

// Gives an empty Ref when the prefab is not set, so a missing effect is left out and the caller
// goes on. The position is relative to `parent`.
Ref<GameObject> Spawn(const Ref<GameObject>& source, const Ref<Transform>& parent, Vector3 localPosition)
{
    if (!source)
        return {};
    const Ref<GameObject> made = Instantiate(source, parent);
    made->GetTransform().SetLocalPosition(localPosition);
    return made;
}

} // namespace

// A `Coin` grant shows one coin for each full 30, from 1 to 10: 29 gives 1, 95 gives 3, and 300 or
// more gives 10. `SoftCoin` does the same by hundreds, while season coins fly one for one up to
// 10.
int CurrencyFlight::FlyingCoinCount(FlyCurrency currency, int amount)
{
    switch (currency) {
    case FlyCurrency::Coin: return amount < 30 ? 1 : std::min(amount / 30, 10);
    case FlyCurrency::SoftCoin: return amount < 100 ? 1 : std::min(amount / 100, 10);
    case FlyCurrency::SeasonEventCoin: break;
    }
    return std::min(amount, 10);
}

void CurrencyFlight::Show(UIManager& ui, FlyCurrency currency, Ref<Transform> parentTransform, Vector2 offset,
                          std::function<void()> callBack, int amount)
{
    if (amount == 0) {
        if (callBack)
            callBack();
        return;
    }
    ui.StartRoutine(Fly(Ref<UIManager>{ui}, currency, parentTransform, offset, std::move(callBack), amount));
}

void CurrencyFlight::BeginBarHold(UIManager& ui)
{
    // True just for the flight that takes the count from 0 to 1. A later flight would find the bar
    // already raised and remember that as its old state. The state is read before the bar is
    // raised below.
    if (running++ == 0) {
        EventSystem::Disable();
        barWasShown = ui.IsActiveCoinCurrencyMenuLayer();
        barWasOverPopups = ui.IsCoinCurrencyMenuLayerOverPopup();
    }
    ui.SetCoinCurrencyMenuLayer(true);
}

void CurrencyFlight::EndBarHold(UIManager& ui)
{
    // Of two overlapping flights, the first to end takes the count from 2 to 1 and stops here, so
    // the bar stays up for the other.
    if (--running > 0)
        return;
    EventSystem::Enable();
    if (barWasShown)
        ui.SetCoinCurrencyMenuLayer(barWasOverPopups);
    else
        ui.HideCoinCurrencyMenuLayer(true);
}

Routine CurrencyFlight::Fly(Ref<UIManager> ui, FlyCurrency currency, Ref<Transform> parentTransform, Vector2 offset,
                            std::function<void()> callBack, int amount)
{
    // Tells the two meanings of an empty `parentTransform` apart after a wait: the window was
    // destroyed if this is true, and none was ever given if it is false.
    const bool fromWindow = static_cast<bool>(parentTransform);
    // Nothing between here and EndBarHold may leave the routine, or pointers would stay off and
    // `running` would never get back to 0.
    BeginBarHold(*ui);
    const int coins = FlyingCoinCount(currency, amount);
    const CurrencyArt art = ArtOf(*ui, currency);
    // A bar that was never shown has drawn no number yet; the count starts from the balance before the grant.
    if (*art.hold && art.counter && art.counter->text && art.counter->text->GetText().empty())
        art.counter->text->SetText(Utils::GetCurrencyNumberString(art.balance - amount));
    if (const Ref<GameObject> burst = Spawn(art.startBurst, parentTransform, Vector3{offset}))
        Destroy(burst, art.startBurstSeconds);

    co_await Seconds(kFirstCoinDelay);
    // ArtOf is called again because the balance may have changed during the delay. The length of
    // the count-up follows the coins: 3 of `Coin` give 3 * 0.2 + 0.6 = 1.2 seconds.
    if (*art.hold && art.counter)
        art.counter->TweenTargetValue(ArtOf(*ui, currency).balance, coins * kCoinInterval + art.countUpBase,
                                      kCountUpDelay);
    for (int i = 0; i < coins; ++i) {
        // Once the window is gone no more coins start, but the intervals are still waited out, so
        // the bar stays for as long as the count-up was planned.
        if (!fromWindow || parentTransform)
            ui->StartRoutine(FlyOneCoin(ui, currency, parentTransform, offset));
        co_await Seconds(kCoinInterval);
    }
    // The coins are not awaited. The last one started one interval ago, so 0.2 + 1 seconds cover
    // its flight of 1 second.
    co_await Seconds(kAfterLastCoin);

    // The callback comes last, when this flight no longer counts as running and its hold is
    // cleared.
    EndBarHold(*ui);
    *art.hold = false;
    // A window that was closed meanwhile is gone, and so is what its callback would touch.
    if (callBack && (!fromWindow || parentTransform))
        callBack();
}

Routine CurrencyFlight::FlyOneCoin(Ref<UIManager> ui, FlyCurrency currency, Ref<Transform> parentTransform,
                                   Vector2 offset)
{
    const CurrencyArt art = ArtOf(*ui, currency);
    if (!art.flyParent)
        co_return;
    const Ref<GameObject> coin = Spawn(art.flyingCoin, parentTransform, Vector3{offset});
    if (!coin)
        co_return;
    // The coin leaves the window's camera for the bar's, at the same spot of the screen.
    Transform& place = coin->GetTransform();
    // Must be read before SetParent, while the coin still belongs to the window's canvas and its
    // map.
    const Vector2 screen = Canvas::WorldToScreenOf(*coin).Point(place.Position().XY());
    place.SetParent(art.flyParent, false);
    Utils::SetLayers(coin, art.flyParent->GetObject().GetLayer());
    const Vector2 world = Canvas::WorldToScreenOf(art.flyParent->GetObject()).InversePoint(screen);
    place.SetPosition(Vector3{world, place.Position().z});

    SoundSFX::Play(SFXIndex::GetCoinStart);
    // Read after the move, so that the curve starts in the same local space as `art.target`.
    const Vector3 start = place.LocalPosition();
    // The control point lies below the start, so the coin dips before it heads for the counter: a
    // start at y = -300 puts it at (-90, -350).
    const Vector3 control{kControlPointX, start.y - kControlPointDrop, 0.f};
    // Plain seconds can serve as the curve's position from 0 to 1 because kCoinFlightSeconds is 1;
    // another length would need a division.
    for (float elapsed = 0.f; elapsed < kCoinFlightSeconds; elapsed += Time::Delta()) {
        // The coin may have been destroyed with its parent during the wait. For the same reason
        // the loop goes through `coin` and not through the reference `place`.
        if (!coin)
            co_return;
        coin->GetTransform().SetLocalPosition(Utils::Bezier(elapsed, start, control, art.target));
        co_await NextFrame{};
    }
    Destroy(coin);
    SoundSFX::Play(SFXIndex::GetCoinEnd);
    if (const Ref<GameObject> burst = Spawn(art.arrivalBurst, art.flyParent, art.arrival))
        Destroy(burst, kArrivalBurstSeconds);
}

void CurrencyFlight::ShowToTarget(UIManager& ui, bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                  Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                                  Ref<GameObject> targetTweenObject, bool enableEndSound,
                                  std::function<void()> callBack)
{
    ui.StartRoutine(JumpToTarget(Ref<UIManager>{ui}, isSoftCoin, effectCount, fromViewPointPosition,
                                 toViewPointPosition, targetCanvas, jumpPower, targetTweenObject, enableEndSound,
                                 std::move(callBack)));
}

Routine CurrencyFlight::JumpToTarget(Ref<UIManager> ui, bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                     Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                                     Ref<GameObject> targetTweenObject, bool enableEndSound,
                                     std::function<void()> callBack)
{
    // Without a canvas nothing is shown and `callBack` does not run.
    if (!targetCanvas)
        co_return;
    // Through the canvas's own map, which is its camera's when it has one.
    const Affine canvasToScreen = targetCanvas->WorldToScreen();
    // Viewport points run from 0 to 1: (0.5, 0.5) on a screen of 1080 by 1920 is the screen point
    // (540, 960), which the inverse map turns into a world position. The z is passed through.
    const auto toWorld = [&](Vector3 viewport) {
        return Vector3{canvasToScreen.InversePoint(viewport.XY() * Screen::Size()), viewport.z};
    };
    const Vector3 from = toWorld(fromViewPointPosition);
    const Vector3 to = toWorld(toViewPointPosition);

    const Ref<GameObject> burst = isSoftCoin ? ui->PrefabGetSoftCoinEffect1 : ui->PrefabGetCoinEffect1;
    Ref<GameObject> light;
    if (burst) {
        light = Instantiate(burst);
        Utils::SetLayers(light, targetCanvas->GetObject().GetLayer());
        light->GetTransform().SetParent(Ref<Transform>{targetCanvas->GetTransform()}, false);
        light->GetTransform().SetPosition(from);
    }
    co_await Seconds(kCoinInterval);
    // A canvas that goes away ends the series, while coins already launched finish on their own.
    // Each coin gets its own copy of `callBack`.
    for (int i = 0; i < effectCount && targetCanvas; ++i) {
        ui->StartRoutine(
            JumpOneCoin(isSoftCoin, from, to, targetCanvas, jumpPower, targetTweenObject, enableEndSound, callBack));
        co_await Seconds(kCoinInterval);
    }
    Destroy(light);
}

Routine CurrencyFlight::JumpOneCoin(bool isSoftCoin, Vector3 from, Vector3 to, Ref<Canvas> targetCanvas,
                                    float jumpPower, Ref<GameObject> targetTweenObject, bool enableEndSound,
                                    std::function<void()> callBack)
{
    const UIManager& ui = *UIManager::Instance();
    const Ref<GameObject> source = isSoftCoin ? ui.PrefabGetSoftCoinEffect2 : ui.PrefabGetCoinEffect2;
    Ref<GameObject> coin;
    // Without a prefab there is no coin to see, but the punch, the wait and the callback still
    // follow.
    if (source && targetCanvas) {
        coin = Instantiate(source);
        Utils::SetLayers(coin, targetCanvas->GetObject().GetLayer());
        coin->GetTransform().SetParent(Ref<Transform>{targetCanvas->GetTransform()}, false);
        coin->GetTransform().SetPosition(from);
        SoundSFX::Play(SFXIndex::GetCoinStart);
        Tweens::JumpTo(coin, to, jumpPower, 1, kJumpSeconds);
    }
    // Older tweens on the target are ended so that they do not work on its scale together with the
    // new one. The punch runs from 0.4 to 0.6 seconds, around the landing at 0.5.
    if (targetTweenObject) {
        Tweens::Kill(targetTweenObject);
        Tweens::PunchScale(targetTweenObject, Vector3{0.3f, 0.3f, 1.f}, 0.2f, 3, 0.f)
            .SetDelay(0.4f)
            .SetEase(Ease::OutQuad);
    }
    co_await Seconds(kJumpSeconds);
    Destroy(coin);
    // The canvas belongs to the window that asked; once it is gone, so is what the callback would touch.
    if (callBack && targetCanvas)
        callBack();
    // Outside the canvas test, so the sound plays even when the window has closed.
    if (enableEndSound)
        SoundSFX::Play(SFXIndex::GetCoinEnd);
}
