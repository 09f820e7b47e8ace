/*
 * Builds queues of timed idle animations and plays the goal queue in an endless routine. OnCreate
 * fills the table of durations and registers the loop kinds, which are only recorded here for
 * lookup. RegistGoalAnimation rebuilds the goal queue from the display's collect order, and
 * ProcessAnimation starts the routine that hands each entry to PlayAnimation and waits out its
 * time. Each entry shares its AnimationProperty with the pieces that play it.
 */
#include "ingame/animation/AnimationController.h"

#include "board/BoardManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationDecorations.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

#include <algorithm>

REGISTER_COMPONENT(AnimationController);

namespace {

using Idle = IdleAnimationType;

// How long the board must rest before the first turn.
constexpr float kFirstIdleSeconds = 1.f;
constexpr float kRoundGap = 0.1f;
constexpr int kPiecesPerTurn = 5;

struct GoalAnimation {
    CollectBlockType goal;
    Idle type;
    int count;
};

// The count multiplies the length of the turn in RegistAnimation. A goal that is not listed here
// adds only pauses to the queue.
constexpr GoalAnimation kGoalAnimations[] = {
    {CollectBlockType::RescueGingerMan, Idle::GingermanUnderTile, 2},
    {CollectBlockType::Crow, Idle::Crow, 1},
    {CollectBlockType::RescueFriend, Idle::RescueFriend, 2},
    {CollectBlockType::ChocolateJail, Idle::ChocolateJail, 2},
    {CollectBlockType::MagicalCrow, Idle::MagicalCrow, 1},
};

// The blocker kinds whose pieces play a goal animation.
std::optional<IBlockType> BlockerOf(Idle type)
{
    // GingermanUnderTile is absent because PiecesOf finds those pieces by their component type
    // instead.
    switch (type) {
    case Idle::Crow: return IBlockType::Crow;
    case Idle::MagicalCrow: return IBlockType::MagicalCrow;
    case Idle::ChocolateJail: return IBlockType::ChocolateJail;
    case Idle::RescueFriend: return IBlockType::RescueFriend;
    default: return std::nullopt;
    }
}

// Kinds that match neither branch, Pause among them, give an empty list, which is how a pause
// entry passes through PlayAnimation without effect.
std::vector<Ref<AnimationObject>> PiecesOf(Idle type, const GameObject& group)
{
    std::vector<Ref<AnimationObject>> pieces;
    if (type == Idle::GingermanUnderTile) {
        for (const Ref<AnimationGingermanUnderTile>& piece :
             group.GetComponentsInChildren<AnimationGingermanUnderTile>())
            pieces.emplace_back(piece);
    } else if (const std::optional<IBlockType> kind = BlockerOf(type)) {
        for (const Ref<BlockInterface>& blocker : group.GetComponentsInChildren<BlockInterface>())
            if (blocker->blockType == *kind)
                pieces.emplace_back(blocker);
    }
    return pieces;
}

} // namespace

void AnimationController::Describe(Fields<AnimationController>& /*f*/) {}

void AnimationController::OnCreate()
{
    MonoSingleton::OnCreate();
    // RegistAnimation reads this table, so it has to be filled before the loop kinds are
    // registered below.
    dicAnimationTimeOfType = {
        {Idle::Pause, 0.f},          {Idle::Crow, 10.767f},         {Idle::MagicalCrow, 11.15f},
        {Idle::ChocolateJail, 1.5f}, {Idle::PastryBag, 1.f},        {Idle::RescueFriend, 2.f},
        {Idle::Chameleon, 1.f},      {Idle::ColorHVBomb, 1.5f},     {Idle::SimpleBomb, 1.f},
        {Idle::Rainbow, 3.f},        {Idle::SmallCandy, 5.f},       {Idle::GingermanUnderTile, 2.f},
        {Idle::MIlk, 2.f},           {Idle::ToffeewayExit, 2.483f}, {Idle::BringdownEntryExit, 1.f},
        {Idle::RailPortal, 1.f},     {Idle::BoardLine, 2.f},
    };
    // Pieces look the loop kinds up as they start, which may be before this controller's own start.
    for (const Idle type :
         {Idle::ColorHVBomb, Idle::SimpleBomb, Idle::SmallCandy, Idle::Rainbow, Idle::Chameleon, Idle::BoardLine})
        RegistAnimation(type, QueueType::Loop, 1, 0.f, -1);
}

void AnimationController::RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme,
                                          int numOfAniObj)
{
    auto prop = std::make_shared<AnimationProperty>();
    if (queuetype == QueueType::Loop) {
        prop->isLoop = true;
        listLoopAnimation.push_back(aniType);
    }
    const auto seconds = dicAnimationTimeOfType.find(aniType);
    // A pause lasts as long as the caller says, and other kinds last their table time times the
    // count: ChocolateJail played twice takes 1.5 * 2 = 3 seconds. A kind missing from the table
    // gets 0.
    prop->time = aniType == Idle::Pause
                     ? pauseTIme
                     : (seconds == dicAnimationTimeOfType.end() ? 0.f : seconds->second) * static_cast<float>(count);
    prop->numOfAni = count;
    prop->numOfAniObj = numOfAniObj;
    GetQueueByOrder(queuetype).emplace_back(aniType, std::move(prop));
}

void AnimationController::RegistGoalAnimation()
{
    // Cleared before the display is checked, so that without a display the queue ends up empty
    // instead of keeping the previous level's entries.
    animationQueueGoal.clear();
    CPanelGameUI* const display = CPanelGameUI::Instance();
    if (!display || !display->varPortrait)
        return;
    for (const CollectBlockType goal : display->varPortrait->collectOrder) {
        for (const GoalAnimation& animation : kGoalAnimations)
            if (animation.goal == goal)
                RegistAnimation(animation.type, QueueType::Goal, animation.count, 0.f, kPiecesPerTurn);
        // Two pauses of 3 seconds follow each goal. A lone Crow goal therefore makes a round of
        // 10.767 + 6 seconds, plus the gap between rounds.
        RegistAnimation(Idle::Pause, QueueType::Goal, 1, waitingNextAnimationTime, -1);
        RegistAnimation(Idle::Pause, QueueType::Goal, 1, waitingNextAnimationTime, -1);
    }
}

bool AnimationController::IsRegistedLoopAnimation(IdleAnimationType type) const
{
    return std::ranges::find(listLoopAnimation, type) != listLoopAnimation.end();
}

// The reference is to the live queue, so changes made through it take effect in the controller.
std::vector<AnimationController::Entry>& AnimationController::GetQueueByOrder(QueueType queueType)
{
    return queueType == QueueType::Goal ? animationQueueGoal : animationQueueLoop;
}

void AnimationController::ProcessAnimation()
{
    // Without this stop the old routine and the new one would both play turns from the same queue.
    goalRoutine.Stop();
    goalRoutine = StartRoutine(PlayGoalQueue());
}

Routine AnimationController::PlayGoalQueue()
{
    co_await Utils::WaitFor([] { return GameMain::main && GameMain::main->CanIWait(); }, kFirstIdleSeconds);
    while (true) {
        // A copy, so that a new level's registration cannot pull the entries from under a turn.
        const std::vector<Entry> queue = animationQueueGoal;
        // The copy is taken anew each round, so entries registered meanwhile join at the next one.
        // It copies pointers only, and the properties stay shared.
        for (const Entry& entry : queue) {
            PlayAnimation(entry);
            // The wait runs even if PlayAnimation found nothing to play, so a skipped turn still
            // takes its time.
            co_await Seconds(entry.second->time);
            // The next round plays the same property again and needs its counter back at zero.
            entry.second->aniCount = 0;
        }
        // For an empty queue this is the only wait in the loop, and without it the routine would
        // spin forever within one frame.
        co_await Seconds(kRoundGap);
    }
}

void AnimationController::PlayAnimation(const Entry& entry)
{
    const auto& [type, prop] = entry;
    if (!prop || (GameMain::main && GameMain::main->isGameResult))
        return;
    if (!BoardManager::main || !BoardManager::main->slotGroup)
        return;
    std::vector<Ref<AnimationObject>> pieces = PiecesOf(type, *BoardManager::main->slotGroup);
    if (pieces.empty())
        return;
    // The value -1 stands for all pieces rather than a number to pick.
    if (prop->numOfAniObj == -1) {
        for (const Ref<AnimationObject>& piece : pieces)
            piece->PlayIdleAnimation(type, prop);
        return;
    }
    // Capped at the number of pieces, because the loop below accepts each piece once and could
    // never finish if more were wanted.
    const auto wanted = std::min(static_cast<std::size_t>(prop->numOfAniObj), pieces.size());
    std::vector<bool> chosen(pieces.size(), false);
    for (std::size_t played = 0; played < wanted;) {
        const auto pick = static_cast<std::size_t>(Random::Looks().Range(0, static_cast<int>(pieces.size())));
        // A repeated pick is drawn again without counting, so 5 wanted out of 8 always gives 5
        // different pieces.
        if (chosen[pick])
            continue;
        chosen[pick] = true;
        pieces[pick]->PlayIdleAnimation(type, prop);
        ++played;
    }
}
