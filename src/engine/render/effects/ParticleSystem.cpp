/*
 * Works particles out from the clock instead of stepping them frame by frame. Starting a play only
 * sets a window of time in which births may fall. Each draw then drops the dead, bears those that
 * fell due since the last draw, and finds each particle's place from its age by formula.
 * emittedUntil marks how far births have been dealt with, so none comes twice; emissionEnd closes
 * the window, and is kForever for a loop and kNever when there is nothing to play.
 */
#include "engine/render/effects/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr std::size_t kMaxParticles = 2000;
constexpr double kForever = std::numeric_limits<double>::infinity();

template <class T>
T OverLife(const std::vector<T>& curve, float fraction, T neutral)
{
    if (curve.empty())
        return neutral;
    // Three values at fraction 0.75 give 1.5: halfway between the second and the third. At
    // fraction 1 the index is already the last, so the next one is held there too.
    const float along = Clamp01(fraction) * static_cast<float>(curve.size() - 1);
    const auto index = static_cast<std::size_t>(along);
    return Lerp(curve[index], curve[std::min(index + 1, curve.size() - 1)], along - static_cast<float>(index));
}

Vector2 Heading(float degrees)
{
    return {std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

} // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f)
{
    f.Base<Renderer>();
    f.Field("playOnEnable", &ParticleSystem::playOnEnable);
    f.Field("loop", &ParticleSystem::loop);
    f.Field("color", &ParticleSystem::color);
    f.Field("duration", &ParticleSystem::duration);
    f.Field("delay", &ParticleSystem::delay);
    f.Field("prewarm", &ParticleSystem::prewarm);
    f.Field("unscaled", &ParticleSystem::unscaled);
    f.Field("burst", &ParticleSystem::burst);
    f.Field("rate", &ParticleSystem::rate);
    f.Field("shape", &ParticleSystem::shape);
    f.Field("area", &ParticleSystem::area);
    f.Field("worldSpace", &ParticleSystem::worldSpace);
    f.Field("sprites", &ParticleSystem::sprites);
    f.Field("colors", &ParticleSystem::colors);
    f.Field("lifetime", &ParticleSystem::lifetime);
    f.Field("angle", &ParticleSystem::angle);
    f.Field("speed", &ParticleSystem::speed);
    f.Field("size", &ParticleSystem::size);
    f.Field("rotation", &ParticleSystem::rotation);
    f.Field("spin", &ParticleSystem::spin);
    f.Field("alignToMotion", &ParticleSystem::alignToMotion);
    f.Field("gravity", &ParticleSystem::gravity);
    f.Field("drag", &ParticleSystem::drag);
    f.Field("sizeOverLife", &ParticleSystem::sizeOverLife);
    f.Field("alphaOverLife", &ParticleSystem::alphaOverLife);
    f.Field("colorOverLife", &ParticleSystem::colorOverLife);
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action)
{
    if (!withChildren)
        return action(*this);
    GetObject().VisitInChildren<ParticleSystem>([&](ParticleSystem& system) {
        action(system);
        return true;
    });
}

void ParticleSystem::Play(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.IsEmitting())
            system.Begin();
    });
}

void ParticleSystem::Restart(bool withChildren)
{
    // Play passes over a system that is still emitting, so Stop must come first; Clear, too,
    // resets emissionEnd only once emission has ended.
    Stop(withChildren);
    Clear(withChildren);
    Play(withChildren);
}

void ParticleSystem::Stop(bool withChildren)
{
    // The minimum keeps an end that has already passed; moving it up to now would make IsPlaying
    // true again.
    ForEach(withChildren,
            [](ParticleSystem& system) { system.emissionEnd = std::min(system.emissionEnd, system.Now()); });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& system) {
        system.particles.clear();
        // Otherwise the next draw would bear again the particles just cleared.
        system.emittedUntil = system.Now();
        // Makes IsPlaying false at once, rather than after the longest life has run out.
        if (!system.IsEmitting())
            system.emissionEnd = kNever;
    });
}

bool ParticleSystem::IsEmitting() const
{
    // Looks only at the end, so a system still waiting out its delay counts as emitting.
    return Now() < emissionEnd;
}

bool ParticleSystem::IsPlaying() const
{
    return Now() < emissionEnd + StartLifetime();
}

void ParticleSystem::SetLoop(bool value)
{
    loop = value;
    // Taking the loop away lets the first cycle finish, but no later one: begun at 10 with a
    // duration of 2, it ends at 12 if asked at 11, and at once if asked at 15. A system that has
    // ended is not started again.
    if (IsEmitting())
        emissionEnd = loop ? kForever : std::max(Now(), emissionBegin + duration);
}

void ParticleSystem::OnEnable()
{
    Effect::OnEnable();
    if (playOnEnable)
        Begin();
}

void ParticleSystem::OnDisable()
{
    Effect::OnDisable();
    particles.clear();
    // Forgetting the last draw keeps Emit from spreading new particles from where the emitter was
    // before it was disabled.
    emissionEnd = lastDrawTime = kNever;
}

double ParticleSystem::Now() const
{
    return unscaled ? Time::UnscaledNow() : Time::Now();
}

void ParticleSystem::Begin()
{
    // One draw a play, so that the stream runs alike with and without a renderer.
    random = Random{static_cast<std::uint64_t>(Random::Looks().Range(0, std::numeric_limits<int>::max()))};
    // A prewarmed loop begins one longest life in the past, so its first draw finds the air
    // already full; its delay is not used.
    emissionBegin = loop && prewarm ? Now() - StartLifetime() : Now() + delay;
    // Births must fall before the end, so a duration of 0 would leave no room even for the burst.
    emissionEnd = loop ? kForever : emissionBegin + std::max(duration, Time::kFixedStep);
    emittedUntil = kNever;
}

void ParticleSystem::CatchUp()
{
    const double now = Now();
    // With Emit's own check on age, this leaves only particles younger than their life, so
    // DrawParticle never divides by a life of 0.
    std::erase_if(particles, [now](const Particle& particle) { return now - particle.birth >= particle.life; });

    // What would have died unseen is never born.
    const double from = std::max(emittedUntil, now - StartLifetime());
    // Last drawn at 3, with a longest life of 2 and now at 10, births count from 8. After a Stop,
    // those due before the end are still made up here.
    if (from < emissionEnd) {
        // A single cycle bursts once, as the second burst would fall right on emissionEnd, which
        // is excluded.
        EmitEvery(std::max(duration, Time::kFixedStep), burst, from, now);
        if (rate > 0.f)
            EmitEvery(1. / rate, 1, from, now);
    }
    // Set only after the births, since Emit reads the time and place of the previous draw.
    emittedUntil = lastDrawTime = now;
    lastDrawOrigin = GetTransform().LocalToWorld().origin;
}

// The births later than `from`, up to and including `to`.
void ParticleSystem::EmitEvery(double period, int count, double from, double to)
{
    // Starts at or just before `from`: with a beginning of 5, a period of 0.1 and `from` at 5.25,
    // index 2 is born at 5.2 and skipped, and 5.3 is the first to count.
    const auto first = static_cast<std::int64_t>(std::max((from - emissionBegin) / period, 0.));
    for (std::int64_t index = first; count > 0; ++index) {
        const double birth = emissionBegin + static_cast<double>(index) * period;
        if (birth > to || birth >= emissionEnd)
            return;
        // Births beyond the limit are lost, not put off, because emittedUntil moves past them.
        for (int i = 0; i < count && birth > from && particles.size() < kMaxParticles; ++i)
            Emit(birth);
    }
}

void ParticleSystem::Emit(double birth)
{
    const auto within = [this](Vector2 range) { return random.Range(range.x, range.y); };
    const Vector2 heading = Heading(within(angle));
    Particle particle{birth, within(lifetime), GetTransform().LocalToWorld()};
    // Spread along the emitter's way since the last picture, so that a fast one leaves no gaps.
    if (lastDrawTime != kNever && birth > lastDrawTime) {
        // With draws at 1 and 1.2, a birth at 1.05 lies a quarter of the way. Only the origin is
        // blended; the axes are today's.
        const auto along = static_cast<float>((birth - lastDrawTime) / (Now() - lastDrawTime));
        particle.frame.origin = Lerp(lastDrawOrigin, particle.frame.origin, along);
    }
    // `area` is the full extent, hence the halves. The square root spreads a disc evenly: 0.25
    // gives half the radius, which encloses a quarter of the surface.
    if (shape == EmitterShape::Box)
        particle.start = area * Vector2{within({-0.5f, 0.5f}), within({-0.5f, 0.5f})};
    else
        particle.start = area * heading * (shape == EmitterShape::Ring ? 0.5f : 0.5f * std::sqrt(random.Value()));
    particle.velocity = heading * within(speed);
    particle.size = within(size);
    particle.rotation = within(rotation);
    particle.spin = within(spin);
    particle.color = colors.empty() ? Color{} : colors[random.Range(0, static_cast<int>(colors.size()))];
    particle.sprite = random.Range(0, static_cast<int>(sprites.size()));
    // CatchUp reckons with the longest life, so one that drew a shorter life may be dead already.
    if (Now() - birth < particle.life)
        particles.push_back(particle);
}

void ParticleSystem::DrawTinted(DrawList& list, Color tint)
{
    CatchUp();
    for (const Particle& particle : particles)
        DrawParticle(list, particle, tint * color);
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& particle, Color tint) const
{
    const auto age = static_cast<float>(Now() - particle.birth);
    const float fraction = age / particle.life;
    // What is left of the first speed, and how far a unit of speed and a unit of gravity have carried it.
    const float slowed = std::exp(-drag * age);
    // With a drag of 2 at age 0.5, `slowed` is about 0.37, `flown` 0.32 and `fallen` 0.09; without
    // drag they are 1, 0.5 and 0.125. No drag needs its own case, as the formulas divide by it.
    const float flown = drag > 0.f ? (1.f - slowed) / drag : age;
    const float fallen = drag > 0.f ? (age - flown) / drag : age * age / 2.f;

    const Affine& frame = worldSpace ? particle.frame : GetTransform().LocalToWorld();
    // Dropping the frame's origin turns a direction rather than a point into the frame's space.
    // The axis length makes gravity grow with the emitter's scale.
    const Vector2 pull = Affine{frame.xAxis, frame.yAxis}.InversePoint({0.f, -gravity * frame.yAxis.Length()});
    float degrees = particle.rotation + particle.spin * age;
    if (alignToMotion) {
        // The rate at which the position below changes, so the sprite follows its curved path;
        // rotation and spin are added on top.
        const Vector2 velocity = particle.velocity * slowed + pull * flown;
        degrees += Degrees(std::atan2(velocity.y, velocity.x));
    }
    const Vector2 across = Heading(degrees) * (particle.size * OverLife(sizeOverLife, fraction, 1.f));
    const Vector2 position = particle.start + particle.velocity * flown + pull * fallen;
    // The second axis is the first turned by a quarter, so a unit square comes out `size` wide and
    // undistorted within the frame.
    list.SetTransform(frame * Affine{across, {-across.y, across.x}, position});

    Color shade = tint * particle.color * OverLife(colorOverLife, fraction, Color{});
    shade.a *= OverLife(alphaOverLife, fraction, 1.f);
    if (sprites.empty())
        return list.AddRect({-0.5f, -0.5f, 1.f, 1.f}, shade);
    const Sprite& sprite = sprites[particle.sprite];
    // Divided by its width, a 64 by 32 sprite becomes 1 by 0.5, so `size` sets the width and the
    // shape is kept. One without width is not drawn.
    if (const Rect r = sprite.Bounds(); r.width > 0.f)
        list.AddSprite(sprite, {r.x / r.width, r.y / r.width, 1.f, r.height / r.width}, shade);
}
