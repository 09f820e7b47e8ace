/*
 * Adds the bench subcommand, whose callback gathers the plain figures, the windowed ones or both,
 * as the flags ask, and prints them as one JSON object.
 */
#include "drive/BenchFigures.h"
#include "drive/BenchWindowed.h"
#include "drive/Commands.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <memory>

namespace {

struct BenchOptions {
    bool windowedOnly = false;
    bool offscreenOnly = false;
    std::string renderer;
    WindowedBenchOptions windowed;
};

} // namespace

void AddBenchCommand(CLI::App& program)
{
    CLI::App* const command =
        program.add_subcommand("bench", "Measures the game's speed and memory and prints one JSON object");
    // The callback runs after this function has returned, so the options that the parser writes
    // into are kept alive by the shared pointer that the callback copies.
    const auto options = std::make_shared<BenchOptions>();
    CLI::Option* const windowed =
        command->add_flag("--windowed", options->windowedOnly, "Only the real game in a window, against a bare loop");
    // The two flags together would leave nothing to measure, so the parser refuses the pair.
    command->add_flag("--offscreen", options->offscreenOnly, "Only the game drawn into memory or not at all")
        ->excludes(windowed);
    command->add_option("--state", options->windowed.state, "Only this state of the windowed game")
        ->check(CLI::IsMember(kWindowedStates));
    command->add_option("--renderer", options->renderer, "Only this renderer for the windowed game")
        ->check(CLI::IsMember({"default", "software"}));
    command->add_option("--seconds", options->windowed.seconds, "How long each windowed state at rest is measured")
        ->check(CLI::Range(0.5f, 600.f));
    command->callback([options] {
        nlohmann::json figures = nlohmann::json::object();
        if (!options->windowedOnly)
            figures = MeasureBenchFigures();
        if (!options->offscreenOnly) {
            // Without a named renderer the list keeps its default from WindowedBenchOptions; a
            // named one replaces the whole list.
            if (!options->renderer.empty())
                options->windowed.renderers = {options->renderer};
            figures["windowed"] = MeasureWindowedFigures(options->windowed);
        }
        fmt::print("{}\n", figures.dump());
    });
}
