#pragma once

#include "engine/core/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

enum class LoopType { Restart, Yoyo };

constexpr std::string_view EnumNames(LoopType)
{
    return "Restart Yoyo";
}

// Names a tween that Tweens started. It is cheap to copy and may be kept for any time: once the tween has ended, been
// killed or lost its target, every call does nothing. Awaiting it resumes at that moment.
// Options are chained right after the start: `Tweens::ScaleTo(icon, 1.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f)`.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    // OutQuad unless set; a jump's is Linear.
    Tween SetEase(Ease ease) const;
    // The start value is read when the delay is over.
    Tween SetDelay(float seconds) const;
    // How often it plays in all. A yoyo plays every second pass backwards.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetUnscaled(bool unscaled = true) const;
    // The value given is an offset from the target's own. Call it before From.
    Tween SetRelative() const;
    // Puts the target at the value given, at once, and tweens it back to where it was.
    Tween From() const;
    // Keeps the tween after its end, for Restart. It still dies with its target.
    Tween KeepAfterEnd() const;

    // When the delay is over, after each step, and at the end. A killed tween calls none of them.
    Tween OnStart(Ref<Entity> owner, std::function<void()> call) const;
    Tween OnUpdate(Ref<Entity> owner, std::function<void()> call) const;
    Tween OnComplete(Ref<Entity> owner, std::function<void()> call) const;

    bool IsPlaying() const;
    // Leaves the target where it is, except that a punch or shake puts it back to rest.
    void Kill() const;
    // Jumps to the end and calls OnComplete. An endless tween has none and goes on.
    void Complete() const;
    // Puts the target back to the start value and plays again, delay included.
    void Restart() const;

    PolledWait operator co_await() const;

protected:
    friend class Sequence;
    friend class TweenTable;

    explicit Tween(std::uint64_t token) : token(token) {}

    std::uint64_t token = 0;
};

// A tween made of others on one time line. It takes over the tweens put into it, which must be fresh and finite, and
// it dies when any of their targets does. Chain Tween's options after the steps.
class Sequence final : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence Append(Tween step) const;
    // Together with what was appended last.
    Sequence Join(Tween step) const;
    Sequence Insert(float atSeconds, Tween step) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Ref<Entity> owner, std::function<void()> call) const;

private:
    friend class Tweens;

    explicit Sequence(Tween tween) : Tween(tween) {}
};
