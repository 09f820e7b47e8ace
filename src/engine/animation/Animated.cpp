/*
 * Plays keyframe clips by binding every channel of a clip set to a component once, then writing
 * values through those bindings. Switch chooses the clip and marks the bindings it drives, Advance
 * moves the clock and ends in Pose, and Pose sends both the values going back to rest and the
 * clip's own tracks through Write. A binding has the same index as its channel in the set, so a
 * track's channel number finds both.
 */
#include "engine/animation/Animated.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

#include <fmt/core.h>

namespace {

Sprite SpriteOf(const Component& component)
{
    // The cast to Image below relies on ClipChannel::Bind, which gives a sprite channel either a
    // SpriteRenderer or an Image.
    const auto* const renderer = dynamic_cast<const SpriteRenderer*>(&component);
    return renderer ? renderer->GetSprite() : static_cast<const Image&>(component).GetSprite();
}

void ShowSprite(Component& component, const Sprite& sprite)
{
    if (auto* const renderer = dynamic_cast<SpriteRenderer*>(&component))
        renderer->SetSprite(sprite);
    else
        static_cast<Image&>(component).SetSprite(sprite);
}

} // namespace

void ReadField(const ContentNode& node, ClipName& value)
{
    value.text = node.AsString();
    if (value.text.empty())
        return;
    // The name is looked up in the clips that the object's Animated components already hold, so
    // those must be read before it.
    const auto hasIt = [&](const std::unique_ptr<Component>& component) {
        const auto* const animated = dynamic_cast<const Animated*>(component.get());
        return animated && animated->HasClip(value.text);
    };
    if (std::ranges::none_of(node.Self().Components(), hasIt))
        node.Fail("unknown clip \"" + value.text + "\"");
}

void Animated::Describe(Fields<Animated>& f)
{
    f.Field("clips", &Animated::clips);
    f.Field("start", &Animated::start);
    f.Field("speed", &Animated::speed);
    f.Field("unscaled", &Animated::unscaled);
}

void Animated::OnCreate()
{
    BindChannels();
}

// Also on first use, because a parent's creation hook may start a clip before this one's has run.
void Animated::BindChannels()
{
    // Filled bindings mark the work as done. Binding again in the middle of a clip would record an
    // animated pose as the rest pose.
    if (!clips || !bindings.empty())
        return;
    bindings.reserve(clips->channels.size());
    for (const ClipChannel& channel : clips->channels) {
        const BoundProperty bound = channel.Bind(*this);
        // A channel that finds no component still gets its entry, because skipping it would shift
        // the indices of those after it.
        Binding& binding = bindings.emplace_back(bound.component, bound.property);
        if (bound && bound.property)
            binding.rest = bound.Get();
        else if (bound)
            binding.restSprite = SpriteOf(*bound.component);
    }
}

float Animated::ClipLength(std::string_view name) const
{
    return HasClip(name) ? clips->Find(name)->length : 0.f;
}

const Clip* Animated::FindClip(std::string_view name) const
{
    if (HasClip(name))
        return clips->Find(name);
    Log::Warning(fmt::format("{} has no clip \"{}\"", GetObject().Path(), name));
    return nullptr;
}

void Animated::Switch(const Clip* clip, bool loop, float fadeSeconds)
{
    BindChannels();
    current = clip;
    looping = loop;
    time = 0.f;
    // The fade starts from the values shown now, so one that interrupts another fade continues
    // from the half-blended pose.
    fadeLength = fadeLeft = fadeSeconds;
    reachedEnd = settled = false;
    for (Binding& binding : bindings) {
        binding.driven = false;
        if (fadeSeconds > 0.f && binding.component && binding.property)
            binding.fadeFrom = binding.property->get(*binding.component);
    }
    if (clip)
        for (const ClipTrack& track : clip->tracks)
            bindings[track.channel].driven = true;
}

void Animated::Advance()
{
    if (settled)
        return;
    // Speed scales the fade as well as the clip: at speed 2, a fade of 0.3 takes 0.15 seconds. A
    // negative speed counts as 0.
    const float seconds = (unscaled ? Time::UnscaledDelta() : Time::Delta()) * std::max(speed, 0.f);
    fadeLeft = std::max(fadeLeft - seconds, 0.f);
    time += seconds;
    if (current && time + Time::kSlack >= current->length) {
        reachedEnd = true;
        // A loop keeps what it ran over: with a length of 2, time 2.1 becomes 0.1. A loop of
        // length 0 stays at its end, since fmod by 0 gives no number.
        time = looping && current->length > 0.f ? std::fmod(time, current->length) : current->length;
    }
    // Set before the last Pose, which still writes the final values; from the next frame on,
    // Advance returns early. A looping clip with tracks never settles.
    settled = fadeLeft == 0.f && (!IsMoving() || current->tracks.empty()) && HasReachedEnd();
    Pose(time);
}

void Animated::Pose(float seconds)
{
    // With a fade of 0.3 and 0.1 left, the weight is about 0.67. Without a fade it is 1, and
    // nothing is divided by a zero length.
    const float weight = fadeLeft > 0.f ? 1.f - fadeLeft / fadeLength : 1.f;
    // Values going back to rest come before the tracks, so a colour returning to rest cannot
    // overwrite an alpha that the clip drives.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].moved && !bindings[i].driven) {
            // Cleared in the pass that writes the full rest value; after that the binding is left
            // alone.
            bindings[i].moved = weight < 1.f;
            Write(i, bindings[i].rest, bindings[i].restSprite, weight);
        }
    }
    if (!current)
        return;
    for (const ClipTrack& track : current->tracks) {
        Binding& binding = bindings[track.channel];
        binding.moved = true;
        if (!binding.property || IsActiveChannel(track.channel))
            Write(track.channel, track.KeyAt(seconds).value, track.KeyAt(seconds).sprite, weight);
        else
            Write(track.channel, track.ValueAt(seconds) + (track.isOffset ? binding.rest : Channels{}), {}, weight);
    }
}

void Animated::Write(std::size_t index, Channels value, const Sprite& sprite, float weight)
{
    const Binding& binding = bindings[index];
    // The component may be gone by now, and its channel is then skipped.
    Component* const component = binding.component.Get();
    if (!component)
        return;
    if (!binding.property)
        ShowSprite(*component, sprite);
    else
        binding.property->set(*component,
                              IsActiveChannel(index) ? value : LerpUnclamped(binding.fadeFrom, value, weight));
}

void Animated::Freeze()
{
    // The `moved` flags stay, so a later Switch still knows what has to go back to rest.
    current = nullptr;
    settled = true;
}

void Animated::Relax()
{
    // Leaves `settled` false, so the next Advance still handles the objects that the loop below
    // passes over.
    Switch(nullptr, false, 0.f);
    // This runs while the tree is being deactivated, so switching objects on and off waits for the next Advance.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (!IsActiveChannel(i) && std::exchange(bindings[i].moved, false))
            Write(i, bindings[i].rest, bindings[i].restSprite, 1.f);
}
