#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

class Camera;
class RawImage;
class SpriteRenderer;
struct RewardItemData;

namespace KXBuildUp {

// The blueprint show: the room turns over like a page to its finished plan, rests, and turns back. It shuts the
// interface's pointers while it runs and destroys itself at its end.
class AnimateEpisodeBlueprint final : public Component {
public:
    static void Describe(Fields<AnimateEpisodeBlueprint>& f);

    static constexpr float kTurnSeconds = 1.4f;

    void OnStart() override;

    Ref<Camera> CamTo;
    Ref<SpriteRenderer> ImageTo;
    Ref<Camera> camStart;
    // Runs once, when the show ends.
    std::function<void()> onCompleteEvent;
    // The page that turns: its first child.
    Ref<GameObject> page;

private:
    Routine Play();
    void Finish();
    bool finished = false;
};

// The ending of an episode: the finished room is built again object by object, the reward is granted, and the
// episode list opens on the next episode.
class AnimateEpisodeEnding final : public Component {
public:
    static void Describe(Fields<AnimateEpisodeEnding>& f);

    // What an episode pays when it ends.
    static std::vector<RewardItemData> Rewards(int episodeNo);

    void OnStart() override;
    void OnPressRewardItem();
    void OpenPopupSelectEpisode();
    // The room before and after, side by side; no step of the ending starts it.
    Routine DoStep2CameraTransition();

    Ref<GameObject> ObjStep1;
    Ref<GameObject> ObjStep2;
    Ref<Camera> Step1Cam;
    Ref<Camera> CamFrom;
    Ref<Camera> CamTo;
    Ref<RawImage> ImageFrom;
    Ref<RawImage> ImageTo;

private:
    Routine Play();
};

} // namespace KXBuildUp
