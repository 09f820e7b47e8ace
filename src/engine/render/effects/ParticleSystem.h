#pragma once

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/effects/Effect.h"

#include <limits>

// Where particles are born, within `area`. In a circle or on a ring, each lies in the direction in which it flies.
enum class EmitterShape { Circle, Ring, Box };

constexpr std::string_view EnumNames(EmitterShape)
{
    return "Circle Ring Box";
}

// Throws sprites, in a burst at the start of each cycle and at a steady rate through it. It plays afresh whenever it
// is enabled, so a pooled effect replays by itself.
// It has no per-frame hook: particles are born when they are first drawn, and where one is follows from its age. An
// effect that nobody sees therefore costs nothing, and no rule can depend on one.
class ParticleSystem final : public Effect {
public:
    static void Describe(Fields<ParticleSystem>& f);

    // `withChildren` includes the systems on the active objects below. Play leaves a system alone that is emitting.
    void Play(bool withChildren = true);
    void Restart(bool withChildren = true);
    // The particles in the air live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool IsEmitting() const;
    // Whether it is emitting, or particles may still be in the air.
    bool IsPlaying() const;
    void SetLoop(bool value);
    float Duration() const { return duration; }
    // The longest life of a particle.
    float StartLifetime() const { return std::max(lifetime.x, lifetime.y); }

    void DrawTinted(DrawList& list, Color tint) override;
    void OnEnable() override;
    void OnDisable() override;

    bool playOnEnable = true;
    // Multiplies every particle's colour.
    Color color;

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();

    struct Particle {
        double birth;
        float life;
        // The emitter's place at the birth.
        Affine frame;
        Vector2 start;
        Vector2 velocity;
        float size;
        float rotation;
        float spin;
        Color color;
        int sprite;
    };

    template <class Action>
    void ForEach(bool withChildren, Action action);
    double Now() const;
    void Begin();
    void CatchUp();
    void EmitEvery(double period, int count, double from, double to);
    void Emit(double birth);
    void DrawParticle(DrawList& list, const Particle& particle, Color tint) const;

    float duration = 1.f;
    bool loop = false;
    float delay = 0.f;
    // A looping system starts as if it had been playing for long.
    bool prewarm = false;
    bool unscaled = false;
    int burst = 0;
    float rate = 0.f;
    EmitterShape shape = EmitterShape::Circle;
    Vector2 area;
    // Particles stay behind when the emitter moves.
    bool worldSpace = false;

    // Each particle draws one of each list, and one value of each range (from x to y).
    std::vector<Sprite> sprites;
    std::vector<Color> colors;
    Vector2 lifetime{1.f, 1.f};
    Vector2 angle{0.f, 360.f};
    Vector2 speed;
    // The width, in units.
    Vector2 size{32.f, 32.f};
    Vector2 rotation;
    Vector2 spin;
    // Turns a sprite's x axis the way that it flies.
    bool alignToMotion = false;
    // Units a second squared, down the screen however the emitter is turned.
    float gravity = 0.f;
    // Speed falls to about a third in 1 / drag seconds.
    float drag = 0.f;
    // Factors, evenly spread over a particle's life.
    std::vector<float> sizeOverLife;
    std::vector<float> alphaOverLife;
    std::vector<Color> colorOverLife;

    std::vector<Particle> particles;
    Random random;
    double emissionBegin = kNever;
    double emissionEnd = kNever;
    double emittedUntil = kNever;
    double lastDrawTime = kNever;
    Vector2 lastDrawOrigin;
};
