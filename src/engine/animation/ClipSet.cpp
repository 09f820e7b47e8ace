/*
 * Reads clips from content and evaluates their tracks. ReadField builds a ClipSet clip by clip;
 * each track key becomes one or two tracks that refer to channels by index, and the clips of a set
 * share those channels. Bind serves twice: while reading, to reject a path or value that does not
 * exist, and later to connect the channels to a live object. KeyAt and ValueAt rely on what
 * reading enforces, that a track has at least one key and its times never decrease.
 */
#include "engine/animation/ClipSet.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace {

using Kind = ClipChannel::Kind;

// A name that content may animate. A pair is two channels, so that clips which key it whole and by axis can blend.
struct TrackName {
    std::string_view name;
    Kind first;
    std::optional<Kind> second;
    bool isOffset = false;
};

constexpr TrackName kTrackNames[]{
    {"position", Kind::X, Kind::Y},
    {"offset", Kind::X, Kind::Y, true},
    {"x", Kind::X},
    {"y", Kind::Y},
    {"scale", Kind::ScaleX, Kind::ScaleY},
    {"scaleX", Kind::ScaleX},
    {"scaleY", Kind::ScaleY},
    {"rotation", Kind::Rotation},
    {"color", Kind::Color},
    {"alpha", Kind::Alpha},
    {"sprite", Kind::Sprite},
    {"active", Kind::Active},
};

// On and off travel as 1 and 0 in the first channel, and any value but 0 switches the object on.
constexpr Property kActive{
    [](const Component& component) { return Channels::Of(component.GetObject().IsActiveSelf() ? 1.f : 0.f); },
    [](Component& component, Channels value) { component.GetObject().SetActive(value.x != 0.f); }};

template <class T>
T Read(const ContentNode& node)
{
    T value{};
    ReadField(node, value);
    return value;
}

ClipTrack::Key ReadKey(const ContentNode& node, const TrackName& name, Kind kind, Ease clipEase)
{
    if (node.Size() != 2 && node.Size() != 3)
        node.Fail("a key is [time, value] or [time, value, ease]");
    // A key without an ease of its own takes the clip's.
    ClipTrack::Key key{node.At(0).AsFloat(), {}, node.Size() == 3 ? Read<Ease>(node.At(2)) : clipEase};
    const ContentNode value = node.At(1);
    // The pair is read whole for each axis, which keeps its own part: the value [3, 4] gives 3 to
    // the first track and 4 to the second.
    if (name.second)
        key.value.x = kind == name.first ? Read<Vector2>(value).x : Read<Vector2>(value).y;
    else if (kind == Kind::Color)
        key.value = Channels::Of(Read<Color>(value));
    else if (kind == Kind::Sprite)
        key.sprite = Read<Sprite>(value);
    else if (kind == Kind::Active)
        key.value.x = value.AsBool() ? 1.f : 0.f;
    else
        key.value.x = value.AsFloat();
    return key;
}

std::size_t AddChannel(ClipSet& set, const ClipChannel& channel, const ContentNode& node)
{
    if (!channel.Bind(node.Self().GetTransform()))
        node.Fail("there is no such object, or it has no such value");
    if (channel.kind == Kind::Active && channel.path == ".")
        node.Fail("a clip cannot switch off the object that plays it");
    // Clips that animate the same value get the same index, so it has one rest value and one clip
    // can blend into the next. When nothing is found the index equals the size, which is where the
    // new channel lands.
    const auto index = static_cast<std::size_t>(std::ranges::find(set.channels, channel) - set.channels.begin());
    if (index == set.channels.size())
        set.channels.push_back(channel);
    return index;
}

// `key` is "path:name", or only the name for the animated object itself.
void ReadTracks(ClipSet& set, Clip& clip, const std::string& key, const ContentNode& node, Ease ease)
{
    // The last colon separates the two: "hand:x" is `x` of the object "hand", and a bare "x"
    // belongs to the animated object itself.
    const std::size_t colon = key.rfind(':');
    const std::string path = colon == std::string::npos ? "." : key.substr(0, colon);
    const std::string valueName = colon == std::string::npos ? key : key.substr(colon + 1);
    const auto* const name = std::ranges::find(kTrackNames, valueName, &TrackName::name);
    if (name == std::end(kTrackNames))
        node.Fail("a clip cannot animate \"" + valueName + "\"");
    if (node.Size() == 0)
        node.Fail("a track needs a key");

    // A pair such as "position" makes two tracks, while "x" has no second kind and makes one.
    for (const std::optional<Kind> kind : {std::optional{name->first}, name->second}) {
        if (!kind)
            continue;
        ClipTrack track{AddChannel(set, {path, *kind}, node), name->isOffset};
        for (std::size_t i = 0; i < node.Size(); ++i) {
            track.keys.push_back(ReadKey(node.At(i), *name, *kind, ease));
            // Equal times are allowed and make a jump, because KeyAt picks the later of the two.
            // The first key may not lie before 0.
            if (track.keys[i].time < (i == 0 ? 0.f : track.keys[i - 1].time))
                node.At(i).Fail("keys must be in the order of their times");
        }
        clip.length = std::max(clip.length, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
}

Clip ReadClip(ClipSet& set, const std::string& name, const ContentNode& node)
{
    Clip clip{name};
    // Read ahead of the tracks, so it applies to them wherever it stands in the clip.
    const Ease ease = node.Has("ease") ? Read<Ease>(node["ease"]) : Ease::InOutSine;
    for (const std::string& key : node.Keys())
        if (key != "ease" && key != "loop" && key != "length")
            ReadTracks(set, clip, key, node[key], ease);
    clip.loops = node.Has("loop") && node["loop"].AsBool();
    // Replaces the length taken from the keys, even with a shorter one: with keys up to 2 and a
    // length of 1, the second half is not played. A longer one holds the last values.
    if (node.Has("length"))
        clip.length = node["length"].AsFloat();
    // Alpha is a part of the colour, so it is written after it.
    std::ranges::sort(clip.tracks, {}, [&](const ClipTrack& track) { return set.channels[track.channel].kind; });
    return clip;
}

} // namespace

// Gives an empty result when the path leads nowhere. A sprite comes back as a component without a
// property, which is how Animated tells it from the other kinds.
BoundProperty ClipChannel::Bind(Component& root) const
{
    Transform* const transform = root.GetTransform().Find(path).Get();
    if (!transform)
        return {};
    const GameObject& object = transform->GetObject();
    // An object with a RectTransform is moved by its anchored position, any other by its local
    // one.
    const bool anchored = object.TryGet<RectTransform>() != nullptr;
    switch (kind) {
    case Kind::X: return FindProperty(*transform, anchored ? PropertyKind::AnchoredX : PropertyKind::LocalX);
    case Kind::Y: return FindProperty(*transform, anchored ? PropertyKind::AnchoredY : PropertyKind::LocalY);
    case Kind::ScaleX: return FindProperty(*transform, PropertyKind::ScaleX);
    case Kind::ScaleY: return FindProperty(*transform, PropertyKind::ScaleY);
    case Kind::Rotation: return FindProperty(*transform, PropertyKind::LocalRotation);
    case Kind::Color: return FindProperty(*transform, PropertyKind::Color);
    case Kind::Alpha: return FindProperty(*transform, PropertyKind::Alpha);
    case Kind::Sprite:
        if (auto* const renderer = object.TryGet<SpriteRenderer>())
            return {renderer};
        return {object.TryGet<Image>()};
    case Kind::Active: return {transform, &kActive};
    }
    return {};
}

const ClipTrack::Key& ClipTrack::KeyAt(float time) const
{
    // Finds the first key after the time and steps back one: with keys at 0, 1 and 2, time 1 gives
    // the key at 1. Before the first key, the first one counts.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return next == keys.begin() ? *next : *(next - 1);
}

Channels ClipTrack::ValueAt(float time) const
{
    const Key& last = KeyAt(time);
    // Values hold before the first key and after the last.
    if (&last == &keys.back() || time <= last.time)
        return last.value;
    const Key& next = *(&last + 1);
    // The ease is that of the key being approached. Between 0 at time 1 and 10 at time 3, time 2
    // is half way, which a linear ease turns into 5. The next key is strictly later than the time,
    // so the divisor is above 0.
    return LerpUnclamped(last.value, next.value, Eased(next.ease, (time - last.time) / (next.time - last.time)));
}

const Clip* ClipSet::Find(std::string_view name) const
{
    const auto clip = std::ranges::find(clips, name, &Clip::name);
    return clip == clips.end() ? nullptr : &*clip;
}

void ReadField(const ContentNode& node, std::shared_ptr<const ClipSet>& value)
{
    ClipSet set;
    for (const std::string& name : node.Keys())
        set.clips.push_back(ReadClip(set, name, node[name]));
    // Animated keeps plain pointers into the clips, so the set becomes const only once it is
    // complete; adding a clip later could move them.
    value = std::make_shared<const ClipSet>(std::move(set));
}
