#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "ingame/boosters/Booster.h"

#include <vector>

// A jam bottle of one colour that stands on its cell for the whole level. Each board event that reaches it, from its
// own cell or from a match beside it, fills it; after `CreateCount` fills it sprays: jam drops fly to plain chips of
// other colours and each turns its chip into one of the bottle's colour. The magic hammer and the pair of two colour
// bombs make it spray at once, twice as many drops. Sprays wait for the end-of-turn window of the level and go one
// bottle at a time. It counts for no goal.
class CandyFactory final : public BlockInterface {
public:
    static void Describe(Fields<CandyFactory>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }
    void OnDestroy() override;

    // One fill.
    void CrushedByNearSlot();
    // The hammer (drops 0.1 s apart) and the colour-bomb pair (as `CandyPack`, all at once) spray at once.
    void SpewCandyByBooster(Booster::BoosterType boosterType);
    Routine SpreadJam(bool isExplode, bool beInterval);
    Routine ThrowJamDrop(Ref<Slot> targetSlot);

    static constexpr std::string_view kInputTrigger = "InputJam";
    static constexpr std::string_view kExplodeTrigger = "ExplodeJam";
    static constexpr std::string_view kEndWaitingTrigger = "EndWating";
    static constexpr float kDropSpacingSeconds = 0.1f;
    static constexpr float kIdleSeconds = 0.1f;
    static constexpr float kDropReturnSeconds = 0.5f;
    static constexpr float kSpreadSeconds = 1.9f;
    static constexpr float kDropArcHeight = 300.f;
    static constexpr Vector3 kDropStartOffset{0.f, 30.f, -1.f};

    bool completeBombCandyFactory = true;
    int CreateCount = 3;
    std::vector<Ref<GameObject>> listObjDropEffect;
    int needCreateCandyCount = 0;
    int SpewCandyCount = 3;
    int SpewCandyID = 5;

private:
    void StartSpray(bool isExplode, bool beInterval);
};
