#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Text;

// A balance of the top currency bar, drawn on the label of its own object. It redraws after every frame straight from
// the player's state, unless the bar's hold flag of its currency is up: then it keeps the old number until a coin
// flight counts it up (TweenTargetValue) and lowers the flag. The bar owns it; it lives as long as the bar.
class UpdateCurrency : public Component {
public:
    static void Describe(Fields<UpdateCurrency>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;

    // Counts the label from the number it shows now to the balance, read at this call, on unscaled time.
    // `targetValue` is what the caller believes the balance to be; the player's state has the last word.
    void TweenTargetValue(int targetValue, float duration, float delay);

    // The number that the label shows, without its group separators; 0 when it shows none.
    int ShownValue() const;

    Ref<Text> text;

protected:
    virtual int Balance() const = 0;
    virtual bool IsHeld() const = 0;

private:
    Tween countTween;
};

// The coins, the currency that is bought.
class UpdateCoin final : public UpdateCurrency {
protected:
    int Balance() const override;
    bool IsHeld() const override;
};

// The soft coins, which pay for decoration.
class UpdateSoftCoin final : public UpdateCurrency {
protected:
    int Balance() const override;
    bool IsHeld() const override;
};

// The coins of the running season event. Without one the whole counter (its parent) is hidden from the start.
class UpdateSeasonEventCoin final : public UpdateCurrency {
public:
    static void Describe(Fields<UpdateSeasonEventCoin>& f);

    void OnStart() override;
    // Opens the season event's shop.
    void OnPressButton();

protected:
    int Balance() const override;
    bool IsHeld() const override;
};
