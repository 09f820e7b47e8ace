#pragma once

#include "app/Application.h"
#include "app/FramePacer.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <vector>

// The real game on the virtual clock, silent and drawn into memory. A process can run one: see InFreshProcess.
// Whatever runs a frame throws once the game has logged an exception.
class DrivenGame final {
public:
    // The date at which a game starts unless it is told another: an ordinary day, outside every season's event.
    static constexpr std::string_view kFirstDate = "2026-05-12T10:00:00";
    static ApplicationOptions DefaultOptions();

    DrivenGame(const ApplicationOptions& options, std::string_view date);
    ~DrivenGame();

    void RunFrame();
    void RunSeconds(float seconds);
    // Runs frames until the game has seen all the queued input.
    void DeliverInput();
    void SetPaused(bool paused);
    // In place of every scene shown, those that the game loaded itself too: a packed scene's name, or a ".json" file.
    void ShowScene(const std::filesystem::path& nameOrFile);
    void SaveScreenshot(const std::filesystem::path& file) const;
    // Closes the game as the player would.
    void Quit();

    // From now on each frame lasts as long as it really takes, spaced out to the target frame rate, and the window's
    // own events are read before it: the game as a player runs it, still operated by the same events.
    void PaceInRealTime();

    static void SetDate(std::string_view date);
    // While set, the processor seconds of each frame's own work, without the replies awaited before it, are added to
    // `into`. For the benchmarks; null stops it.
    static void TimeFrames(std::vector<double>* into) { frameTimes = into; }

private:
    void ThrowIfBroken() const;

    static inline std::vector<double>* frameTimes = nullptr;

    std::optional<Application> application;
    std::optional<FramePacer> pacer;
    std::string firstException;
    int subscription;
};
