#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <array>

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas, each a quarter as high as the one before.
float Bounce(float t)
{
    constexpr float kSpan = 2.75f;
    const float x = t * kSpan;
    const auto arc = [x](float middle, float floor) { return (x - middle) * (x - middle) + floor; };
    if (x < 1.f) {
        return arc(0.f, 0.f);
    }
    if (x < 2.f) {
        return arc(1.5f, 0.75f);
    }
    return x < 2.5f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

// A family is given by its In form; the other two are mirror images of it.
constexpr std::array<float (*)(float), 10> kFamilies{
    /* Sine */ [](float t) { return 1.f - std::cos(t * kPi / 2.f); },
    /* Quad */ [](float t) { return t * t; },
    /* Cubic */ [](float t) { return t * t * t; },
    /* Quart */ [](float t) { return t * t * t * t; },
    /* Quint */ [](float t) { return t * t * t * t * t; },
    /* Expo */ [](float t) { return std::exp2(10.f * (t - 1.f)); },
    /* Circ */ [](float t) { return 1.f - std::sqrt(1.f - t * t); },
    /* Elastic */
    [](float t) { return std::exp2(10.f * (t - 1.f)) * std::cos((t - 1.f) * 2.f * kPi / kElasticPeriod); },
    /* Back */ [](float t) { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); },
    /* Bounce */ [](float t) { return 1.f - Bounce(1.f - t); },
};

constexpr std::size_t kForms = 3;

} // namespace

float Eased(Ease ease, float t)
{
    if (t <= 0.f || t >= 1.f || ease == Ease::Linear) {
        return Clamp01(t);
    }
    if (ease == Ease::Step) {
        return 0.f;
    }
    const std::size_t index = static_cast<std::size_t>(ease) - 1;
    const auto in = kFamilies[index / kForms];
    switch (index % kForms) {
    case 0: return in(t);
    case 1: return 1.f - in(1.f - t);
    default: return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f;
    }
}
