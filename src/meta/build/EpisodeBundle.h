#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AssetBundle;
class GameObject;

namespace KXBuildUp {

// The layout of a room inside its bundle, and the folder of its pictures.
inline constexpr std::string_view kEpisodeLayoutEntry = "room.json";
inline constexpr std::string_view kEpisodeImageFolder = "images/";

// Builds the room that a bundle holds: an inactive object named `name` with an EpisodePrefab at its root, the room's
// fixed pictures and one child for each decoration object. A bundle is outside input, so it is checked whole first:
// its layout must read, every picture must be a plain name found in the picture folder that decodes, and no object
// number may repeat. Nothing is made when it fails, and `problem` (when given) says why.
Ref<GameObject> MakeEpisodeContent(const std::shared_ptr<const AssetBundle>& bundle, std::string_view name,
                                   int episodeNo, std::string* problem = nullptr);

// The variant that the player has built of a room's object, by the object's number: 0 while it is not built.
using BuiltVariant = std::function<int(int objectIndex)>;

// Starts decoding the pictures of the bundle's room on threads of their own, so that the next MakeEpisodeContent of
// this bundle finds them decoded and frames go on meanwhile. Only those that the room shows as `builtVariant` has it
// are kept decoded: the other variants, the icons and a cover over a room that has been cleaned up are checked and
// let go, and are decoded again when they are first drawn. With no `builtVariant`, all are kept. The wait ends when
// all are checked, or when another prefetch replaces this one, which MakeEpisodeContent ends. The pictures share the
// bundle's bytes, and keep it while they live.
PolledWait PrefetchEpisodePictures(const std::shared_ptr<const AssetBundle>& bundle,
                                   const BuiltVariant& builtVariant = {});

} // namespace KXBuildUp
