#pragma once

#include <string_view>

// How a motion spreads over its time. Every family has its In, Out and InOut form, in that order.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Holds the start until the time is over.
    Step,
};

// The progress at time t: exactly 0 up to t = 0 and exactly 1 from t = 1. Back and elastic eases overshoot between.
float Eased(Ease ease, float t);

constexpr std::string_view EnumNames(Ease)
{
    return "Linear InSine OutSine InOutSine InQuad OutQuad InOutQuad InCubic OutCubic InOutCubic InQuart OutQuart "
           "InOutQuart InQuint OutQuint InOutQuint InExpo OutExpo InOutExpo InCirc OutCirc InOutCirc InElastic "
           "OutElastic InOutElastic InBack OutBack InOutBack InBounce OutBounce InOutBounce Step";
}
