/*
 * Forwards the UI manager's currency effects to CurrencyFlight, passing the manager itself along
 * with the caller's arguments. The first three methods differ only in the currency they name,
 * while the last sends a flight between two given view points.
 */
#include "shell/ui/UIManager.h"
#include "shell/widgets/CurrencyFlight.h"

void UIManager::ShowGetCoinEffect(Ref<Transform> parentTransform, Vector2 offset, std::function<void()> callBack,
                                  int getCoin)
{
    // `callBack` is held by value and moved on, which spares a copy of whatever it captured; it
    // must not be used here afterwards.
    CurrencyFlight::Show(*this, FlyCurrency::Coin, parentTransform, offset, std::move(callBack), getCoin);
}

void UIManager::ShowGetSoftCoinEffect(Ref<Transform> parentTransform, Vector2 offset, std::function<void()> callBack,
                                      int getSoftCoin)
{
    CurrencyFlight::Show(*this, FlyCurrency::SoftCoin, parentTransform, offset, std::move(callBack), getSoftCoin);
}

void UIManager::ShowGetSeasonEventCoinEffect(Ref<Transform> parentTransform, Vector2 offset,
                                             std::function<void()> callBack, int getSeasonEventCoin)
{
    CurrencyFlight::Show(*this, FlyCurrency::SeasonEventCoin, parentTransform, offset, std::move(callBack),
                         getSeasonEventCoin);
}

// The currency is chosen by a flag instead of a FlyCurrency, so this path has no way to ask for
// season event coins.
void UIManager::ShowGetCoinEffectToTarget(bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                          Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                                          Ref<GameObject> targetTweenObject, bool enableEndSound,
                                          std::function<void()> callBack)
{
    CurrencyFlight::ShowToTarget(*this, isSoftCoin, effectCount, fromViewPointPosition, toViewPointPosition,
                                 targetCanvas, jumpPower, targetTweenObject, enableEndSound, std::move(callBack));
}
