#pragma once

#include "chips/combos/BombMixEffect.h"
#include "engine/audio/AudioSource.h"

#include <vector>

// A rainbow bomb with a plain chip (or a horse, or whatever crushed it): a spark thrown at every chip of one colour.
class RainbowChipMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<RainbowChipMixEffect>& fields);

    void OnReturnedToPool() override;
    void StartMixEffect() override;
    void StartMixEffectWithoutRainbowEffect();

    AudioSource loopSound;

private:
    Routine MixEffect(bool withRainbowEffect);
};

// A rainbow bomb with an area or line bomb: every plain chip of one colour becomes that special, then every such
// special on the board goes off, one after another.
class RainbowBombMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<RainbowBombMixEffect>& fields);

    void StartMixEffect() override;

    Powerup targetBomb = Powerup::SimpleBomb;

protected:
    // The conversion wave: each target becomes `targetBomb` (a small candy with `candy`), then every special of that
    // kind goes off; only the rainbow's own wave marks the area bombs it sets off.
    Routine ConversionWave(bool candy);

private:
    AudioSource loopSound;
};

// Two rainbow bombs: after a long build-up the board goes in growing rings around the cell. The candy-pack booster
// plays the same rings.
class RainbowRainbowMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<RainbowRainbowMixEffect>& fields);

    void StartMixEffect() override;
    void StartMixEffectRoundCrush();
    Routine BoosterKingCandyEffect();
    void ProcessWorkingBlock(Slot* targetSlot);

    int sx = 0;
    int sy = 0;

private:
    enum class RingKind { Mix, Booster, Round };
    Routine MixEffect();
    Routine RoundCrushMixEffect();
    Routine Rings(RingKind kind);
};
