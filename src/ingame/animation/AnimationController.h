#pragma once

#include "ingame/animation/IdleAnimationType.h"
#include "shell/MonoSingleton.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Lets the level's goal blockers play their idle animations in turns, a few pieces at a time, with pauses between
// kinds, while the board rests. One lives in the game scene and dies with it; its goal queue holds only the
// entries of the level in play.
class AnimationController final : public MonoSingleton<AnimationController> {
public:
    enum class QueueType { Loop, Goal };
    using Entry = std::pair<IdleAnimationType, std::shared_ptr<AnimationProperty>>;

    static constexpr std::string_view IdleAnimationName = "SetIdle";
    static constexpr std::string_view IdleStopAnimationName = "StopIdle";
    static constexpr std::string_view NoAnimationName = "NoMotion";
    static constexpr float AnimationTerm = 0.1f;
    static constexpr float waitingNextAnimationTime = 3.f;

    static void Describe(Fields<AnimationController>& f);

    void OnCreate() override;

    void RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme, int numOfAniObj);
    // The goal blockers of the level now shown by the display; the goal queue is emptied first.
    void RegistGoalAnimation();
    bool IsRegistedLoopAnimation(IdleAnimationType type) const;
    std::vector<Entry>& GetQueueByOrder(QueueType queueType);
    // Starts the turns; a second call replaces the running ones.
    void ProcessAnimation();
    void PlayAnimation(const Entry& entry);

    std::vector<Entry> animationQueueGoal;
    std::vector<Entry> animationQueueLoop;
    std::map<IdleAnimationType, float> dicAnimationTimeOfType;
    std::vector<IdleAnimationType> listLoopAnimation;

private:
    Routine PlayGoalQueue();

    RoutineHandle goalRoutine;
};
