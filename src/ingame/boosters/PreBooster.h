#pragma once

#include "ingame/boosters/Booster.h"

// One toggle of the level-start window: plus moves, line bombs or area bombs to take into the level. A mark lives in
// the player's state, so it survives closing and reopening the window; the level spends the marked ones as its first
// board is set up. A kind not owned is bought for coins when it is marked.
class PreBooster final : public Booster {
public:
    static void Describe(Fields<PreBooster>& f);

    void Start() override;
    void Caching() override;
    void SetLockImage() override;
    void UseBooster(bool isTutorial) override;
    void CancelBooster() override {}
    void UpdateTextBoosterCount() override;
    void UpdatTextBoosterCountZero() override;

    void Refresh();
    void MarkBooster();
    void UnMarkBooster(bool isOnDisable);
    // The toggle's click.
    void Press() { UseBooster(false); }

    // What the coin purchase is called in the spending report.
    static std::string ProductText(BoosterType type);

    int preBoosterIndex = 0;
    int priceCoin = 20;
    Ref<GameObject> priceObj;

private:
    void SetFlags(bool on);
    bool IsMarked() const;
};
