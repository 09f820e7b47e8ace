#pragma once

#include "ingame/boosters/Booster.h"

// The shuffle: it rearranges the board's chips at once, with no target. With none left it is bought on the spot for
// coins and spent in the same go, so its badge shows the price rather than "buy".
class BoosterShuffle final : public Booster {
public:
    static void Describe(Fields<BoosterShuffle>& f);

    void Caching() override;
    void ForceStart() override;
    void UseBooster(bool isTutorial) override;
    void CancelBooster() override;
    void UpdateTextBoosterCount() override;

    bool CheckEnableBoosterForShuffle(bool isTutorial);
    // Buys one for coins and runs it, or opens the coin shop when the coins do not reach.
    void OnPressBuyItem();
    void Run();

    Ref<GameObject> freeObj;
    Ref<GameObject> priceObj;
    int itemCount = 1;
    int itemPrice = 10;
    bool usingBooster = false;

private:
    Routine ShuffleRoutine();
};
