#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

struct RoutineTask;

// A step-by-step story that may wait between its steps. It does nothing until it is started (Component::StartRoutine,
// FreeRoutines::Start) or awaited; an awaited routine runs as a part of its parent and stops with it.
// Take arguments by value and never write one as a capturing lambda: both would dangle at the first wait.
class [[nodiscard]] Routine final {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct ReturnToParent : std::suspend_always {
        std::coroutine_handle<> await_suspend(Coroutine finished) const noexcept;
    };

    struct promise_type {
        Routine get_return_object() { return Routine{Coroutine::from_promise(*this)}; }
        std::suspend_always initial_suspend() const { return {}; }
        ReturnToParent final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineTask* task = nullptr;
        Coroutine parent;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Routine& operator=(Routine other) noexcept
    {
        std::swap(coroutine, other.coroutine);
        return *this;
    }
    ~Routine()
    {
        if (coroutine)
            coroutine.destroy();
    }

    bool await_ready() const { return !coroutine; }
    std::coroutine_handle<> await_suspend(Coroutine parent) const;
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}

    Coroutine coroutine;
};

// Resumes in the next frame.
struct NextFrame : std::suspend_always {
    void await_suspend(Routine::Coroutine routine) const;
};

// Resumes after drawing.
struct EndOfFrame : std::suspend_always {
    void await_suspend(Routine::Coroutine routine) const;
};

// Resumes after that much game time, and no sooner than the next frame.
struct Seconds : std::suspend_always {
    explicit Seconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Coroutine routine) const;

    float seconds;
};

// As Seconds, whatever the time scale.
struct UnscaledSeconds : std::suspend_always {
    explicit UnscaledSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Coroutine routine) const;

    float seconds;
};

// Resumes once `isDone(token)` holds, asked every frame. Tweens, scene loads and transfers are awaited through this.
struct PolledWait {
    bool (*isDone)(std::uint64_t token) = nullptr;
    std::uint64_t token = 0;

    bool await_ready() const { return isDone(token); }
    void await_suspend(Routine::Coroutine routine) const;
    void await_resume() const {}
};

// Names a started routine. It may be kept for any time; awaiting it resumes when that routine ends or is stopped.
class RoutineHandle final {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop() const;

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Coroutine routine) const;
    void await_resume() const {}

private:
    friend class Scheduler;

    RoutineHandle(RoutineTask* task, std::uint64_t serial) : task(task), serial(serial) {}

    RoutineTask* task = nullptr;
    std::uint64_t serial = 0;
};
