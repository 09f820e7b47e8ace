/*
 * Measures the game's logic, idle allocations, drawing, start and memory, and puts the results
 * under fixed keys in one JSON object. Each measurement runs its game through InChild, in a fresh
 * process, so that the time, the allocations and the memory of one do not reach the next. What
 * comes back to this process is JSON text, from which the ratios and percentiles are then worked
 * out where they span several plays. A measurement that fails throws, and the figures gathered
 * until then are lost with it.
 */
#include "drive/BenchFigures.h"

#include "drive/BenchAllocations.h"
#include "drive/BenchClocks.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/PlayLevel.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/scene/GameObject.h"
#include "leveldata/MapData.h"
#include "platform/Files.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <numeric>

namespace {

// A full board on which the greedy player's first move is the two rainbows in its middle.
constexpr std::string_view kRainbowsBoard = R"({
    "mode": "Score", "moves": 3, "goals": ["N1:200"], "stars": [1000, 4000, 8000],
    "boards": [{"colours": [20, 20, 20, 20, 20, 0], "rows": [
        "R:G R:G R:G R:G R:G R:G R:G R:G R:G", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
        "R R R R N0W N0W R R R", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
        "R R R R R R R R R"]}]
})";

// Cells that touch no other cell, so that no shuffle can ever give a move: it fails every pass in one frame.
constexpr std::string_view kUnshufflableBoard = R"({
    "mode": "Score", "moves": 10, "goals": ["N1:10"], "stars": [1000, 4000, 8000],
    "boards": [{"colours": [25, 25, 25, 25, 0, 0], "rows": [
        "R 0 R 0 R 0 R 0 R", "0 R 0 R 0 R 0 R 0", "R 0 R 0 R 0 R 0 R", "0 R 0 R 0 R 0 R 0", "R 0 R 0 R 0 R 0 R",
        "0 R 0 R 0 R 0 R 0", "R 0 R 0 R 0 R 0 R", "0 R 0 R 0 R 0 R 0", "R 0 R 0 R 0 R 0 R"]}]
})";

// A plain board with no tutorial card, left to rest.
constexpr std::string_view kRestingBoard = R"({
    "mode": "Score", "moves": 20, "goals": ["N1:30"], "stars": [1000, 4000, 8000],
    "boards": [{"colours": [25, 25, 25, 25, 0, 0], "rows": [
        "R:G R:G R:G R:G R:G R:G R:G R:G R:G", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
        "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
        "R R R R R R R R R"]}]
})";

// How long a started level is left before a measurement: its intro, start message and first hint are over by then.
constexpr float kSettleSeconds = 20.f;
constexpr int kIdleFrames = 100;
// Used for the game's frames and the bare loop's alike, so that both medians rest on the same
// number of samples.
constexpr int kDrawFrames = 240;
constexpr int kLevelStarts = 200;

// Runs the game's frames for a while, each drawn as a window's would be.
void RunDrawnSeconds(DrivenGame& game, float seconds)
{
    // The end is set a tenth of a millisecond early, so that a time which falls short of it by
    // rounding alone does not cost one more frame. The loop follows the game's clock and not the
    // real one.
    for (const double end = Time::UnscaledNow() + seconds - 1e-4; Time::UnscaledNow() < end;) {
        game.RunFrame();
        Display::DrawFrame();
    }
}

// Takes a copy, since nth_element reorders the values. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.;
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

// Rounds down to a value that was really measured, without interpolating. For 501 values and a
// fraction of 0.999 the index is 499.5, cut to 499, which is the second largest. The fraction must
// lie between 0 and 1, or the index leaves the vector.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.;
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// The body's JSON is dumped to text in the child and parsed again here, so whatever the caller
// needs must be in the returned value. A child without an answer becomes an exception that names
// the measurement.
nlohmann::json InChild(std::string_view what, const std::function<nlohmann::json()>& body)
{
    const std::optional<std::string> answer = InFreshProcess([&body] { return body().dump(); });
    if (!answer)
        throw std::runtime_error(fmt::format("The measurement of {} failed", what));
    return nlohmann::json::parse(*answer);
}

ApplicationOptions GameOptions(DisplayMode mode, const std::filesystem::path& saves)
{
    ApplicationOptions options = DrivenGame::DefaultOptions();
    options.display.mode = mode;
    options.platform.dataDir = saves;
    // With no scene to start in, the callers load the level they want themselves. MeasureStartup
    // takes the default options instead, because it waits for the title.
    options.scene.clear();
    return options;
}

// A level file in a folder of its own, as the player reads them.
class BenchLevel final {
public:
    // The folder lives as long as this object, so a BenchLevel must outlive the plays that read
    // from it.
    explicit BenchLevel(std::string_view text)
    {
        if (!Files::Write(folder.Path() / "level.json", text))
            throw std::runtime_error("A benchmark's level cannot be written");
    }
    const std::filesystem::path& Folder() const { return folder.Path(); }

private:
    TemporaryFolder folder;
};

// One play of the greedy player, undrawn, and the processor time of each of its frames.
nlohmann::json TimedPlay(PlayOptions options, int level)
{
    options.drawn = false;
    std::vector<double> frames;
    // The frame times go into a local vector, so the recording is switched off again before the
    // vector goes out of scope.
    DrivenGame::TimeFrames(&frames);
    const PlayRecord record = PlayLevel(options, {.level = level, .seed = 1});
    DrivenGame::TimeFrames(nullptr);
    // A play that did not reach its end would give times for only part of a level, so it is
    // refused and not averaged in.
    if (!record.Passed())
        throw std::runtime_error(fmt::format("The play of level {} did not end: {}", level, record.why));
    return {{"game_seconds", record.gameSeconds}, {"frames", frames}};
}

int ShippedLevelCount()
{
    return InChild("the shipped levels",
                   [] {
                       const TemporaryFolder saves;
                       DrivenGame game{GameOptions(DisplayMode::None, saves.Path()), DrivenGame::kFirstDate};
                       // The table of levels is read after this load, and in the child, so that
                       // the measuring process itself never loads a game.
                       LoadPlayLevel({}, {.level = 1, .seed = 1});
                       return nlohmann::json(MapData::dicServerGameDataB.size());
                   })
        .get<int>();
}

void MeasureLogic(nlohmann::json& figures)
{
    double gameSeconds = 0.;
    double cpuSeconds = 0.;
    std::vector<double> frames;
    // Adds a play's frames to the percentile. Only a counted play also enters the realtime factor,
    // which is meant for the shipped levels alone.
    const auto add = [&](const nlohmann::json& play, bool counted) {
        const auto times = play.at("frames").get<std::vector<double>>();
        if (counted) {
            gameSeconds += play.at("game_seconds").get<double>();
            // The sum starts from the earlier total, so it runs on across the levels.
            cpuSeconds = std::accumulate(times.begin(), times.end(), cpuSeconds);
        }
        frames.insert(frames.end(), times.begin(), times.end());
    };
    const int levels = ShippedLevelCount();
    for (int level = 1; level <= levels; ++level)
        add(InChild(fmt::format("level {}", level), [level] { return TimedPlay({}, level); }), true);

    const BenchLevel rainbows{kRainbowsBoard};
    // Not counted: this board is made to be costly, so it belongs in the slowest frames but would
    // distort the realtime factor.
    add(InChild("two rainbows", [&rainbows] { return TimedPlay({.files = rainbows.Folder()}, 1); }), false);

    const BenchLevel unshufflable{kUnshufflableBoard};
    // Kept apart from the other frames, so that the failing shuffle has a figure of its own and
    // does not raise the percentile.
    const nlohmann::json shuffle =
        InChild("a failing shuffle", [&unshufflable] { return TimedPlay({.files = unshufflable.Folder()}, 1); });
    const auto shuffleFrames = shuffle.at("frames").get<std::vector<double>>();

    // 600 game seconds played in 3 seconds of processor time give a factor of 200.
    figures["realtime_factor"] = cpuSeconds > 0. ? gameSeconds / cpuSeconds : 0.;
    figures["logic_p999_ms"] = Percentile(frames, 0.999) * 1e3;
    // The longest frame of the whole play is taken as the one with the failing shuffle.
    figures["shuffle_fail_ms"] = shuffleFrames.empty() ? 0. : *std::ranges::max_element(shuffleFrames) * 1e3;
}

// Starts the resting board and leaves it until nothing but its idle life goes on.
void StartRestingBoard(DrivenGame& game, const BenchLevel& board)
{
    LoadPlayLevel({.files = board.Folder()}, {.level = 1, .seed = 1});
    StartPlayLevel(game, 1);
    // The frames are drawn here as well, so that what drawing allocates the first few times is
    // over before a caller starts to count.
    RunDrawnSeconds(game, kSettleSeconds);
}

void MeasureIdleAllocations(nlohmann::json& figures)
{
    const BenchLevel board{kRestingBoard};
    figures["idle_allocations"] = InChild("idle allocations", [&board] {
        const TemporaryFolder saves;
        DrivenGame game{GameOptions(DisplayMode::Offscreen, saves.Path()), DrivenGame::kFirstDate};
        StartRestingBoard(game, board);
        // The count is read after the level has settled, and the difference covers both running
        // and drawing the frames, on any thread of this child.
        const std::int64_t before = HeapAllocations();
        for (int frame = 0; frame < kIdleFrames; ++frame) {
            game.RunFrame();
            Display::DrawFrame();
        }
        return nlohmann::json(HeapAllocations() - before);
    });
}

// The same renderer drawing a full-screen picture and a board's 108 cells and 108 chips, with nothing else.
double BareFrameSeconds(SDL_Renderer* renderer)
{
    const auto makeTexture = [renderer](int width, int height, Uint32 colour) {
        SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            throw std::runtime_error("A benchmark's picture cannot be made");
        SDL_FillRect(surface, nullptr, colour);
        SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer, surface);
        // The texture has its own copy of the pixels, so the surface is freed before the check and
        // does not leak when the upload fails.
        SDL_FreeSurface(surface);
        if (!texture)
            throw std::runtime_error("A benchmark's picture cannot be uploaded");
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    };
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    constexpr int kColumns = 12;
    constexpr int kRows = 9;
    // The largest square that fits 12 times across and 9 times down: an output of 1280 by 720
    // gives min(106, 80) = 80, and a chip picture of 70.
    const int cell = std::min(width / kColumns, height / kRows);
    SDL_Texture* const backdrop = makeTexture(width, height, 0xff806040u);
    SDL_Texture* const cellPicture = makeTexture(cell, cell, 0xc0f0e0d0u);
    SDL_Texture* const chipPicture = makeTexture(cell * 7 / 8, cell * 7 / 8, 0xe04080c0u);

    std::vector<double> frames;
    for (int frame = 0; frame < kDrawFrames; ++frame) {
        // The thread's processor time leaves out any time spent waiting in the present call.
        const double start = ThreadCpuSeconds();
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (SDL_Texture* const picture : {cellPicture, chipPicture})
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x) {
                    // The chip picture is smaller than this rectangle, so it is scaled up to a
                    // full cell as it is drawn.
                    const SDL_Rect place{x * cell, y * cell, cell, cell};
                    SDL_RenderCopy(renderer, picture, nullptr, &place);
                }
        SDL_RenderPresent(renderer);
        frames.push_back(ThreadCpuSeconds() - start);
    }
    for (SDL_Texture* const texture : {backdrop, cellPicture, chipPicture})
        SDL_DestroyTexture(texture);
    return Median(frames);
}

void MeasureDrawing(nlohmann::json& figures)
{
    const int levels = ShippedLevelCount();
    figures["draw_ratio"] = InChild("drawing", [levels] {
        const TemporaryFolder saves;
        DrivenGame game{GameOptions(DisplayMode::Offscreen, saves.Path()), DrivenGame::kFirstDate};
        LoadPlayLevel({}, {.level = 1, .seed = 1});
        // The last shipped level is the fullest.
        StartPlayLevel(game, levels);
        game.RunSeconds(kSettleSeconds);
        std::vector<double> frames;
        for (int frame = 0; frame < kDrawFrames; ++frame) {
            // Covers the game's logic as well as its drawing, while the bare loop it is compared
            // with has drawing alone.
            const double start = ThreadCpuSeconds();
            game.RunFrame();
            Display::DrawFrame();
            frames.push_back(ThreadCpuSeconds() - start);
        }
        const Painter* const painter = Painter::Current();
        if (!painter)
            throw std::runtime_error("The game has no renderer");
        // The bare loop borrows the renderer while the game that owns it is still alive, so both
        // medians come from the same renderer and output size.
        const double bare = BareFrameSeconds(painter->Native());
        return nlohmann::json(bare > 0. ? Median(frames) / bare : 0.);
    });
}

void MeasureStartup(nlohmann::json& figures)
{
    figures["startup_ms"] = InChild("the start", [] {
        // The clock starts before the folder and the game are made, so their construction is part
        // of the figure. It is real time and not processor time.
        const auto start = std::chrono::steady_clock::now();
        const TemporaryFolder saves;
        ApplicationOptions options = DrivenGame::DefaultOptions();
        options.platform.dataDir = saves.Path();
        DrivenGame game{options, DrivenGame::kFirstDate};
        constexpr int kFrameLimit = 3600;
        int frame = 0;
        for (; frame < kFrameLimit; ++frame) {
            // Looked for before a frame is run, so a logo that is there at once costs no frame.
            // The limit keeps a title that never comes from looping for ever.
            const Ref<GameObject> logo = GameObject::Find("Title/Logo");
            if (logo && logo->IsActiveInHierarchy())
                break;
            game.RunFrame();
        }
        if (frame == kFrameLimit)
            throw std::runtime_error("The title never showed");
        // The figure ends with the title drawn, not merely active, so one draw is timed as well.
        Display::DrawFrame();
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
        return nlohmann::json(taken.count());
    });
}

void MeasureMemory(nlohmann::json& figures)
{
    const int levels = ShippedLevelCount();
    const nlohmann::json memory = InChild("memory", [levels] {
        const TemporaryFolder saves;
        DrivenGame game{GameOptions(DisplayMode::Offscreen, saves.Path()), DrivenGame::kFirstDate};
        LoadPlayLevel({}, {.level = 1, .seed = 1});
        // The first round of the levels lifts the memory held to a mark that later rounds do not pass, so growth
        // is counted once every shipped level has been started.
        for (int level = 1; level <= levels; ++level) {
            StartPlayLevel(game, level);
            RunDrawnSeconds(game, 2.f);
        }
        const double warm = StatusMegabytes("VmRSS");
        for (int start = 0; start < kLevelStarts; ++start) {
            // Goes round the levels from 1: with 30 levels, start 29 gives level 30 and start 30
            // gives level 1 again.
            StartPlayLevel(game, 1 + start % levels);
            RunDrawnSeconds(game, 2.f);
        }
        // VmHWM is the highest mark since the process began, so the peak includes the first round.
        // The growth compares resident memory at two moments and can be negative.
        return nlohmann::json{{"peak", StatusMegabytes("VmHWM")}, {"growth", StatusMegabytes("VmRSS") - warm}};
    });
    figures["peak_rss_mb"] = memory.at("peak");
    figures["rss_growth_mb"] = memory.at("growth");
}

} // namespace

nlohmann::json MeasureBenchFigures()
{
    // Each function adds keys of its own to the object, and they run one after another, so no two
    // measurements compete for the processor.
    nlohmann::json figures = nlohmann::json::object();
    MeasureLogic(figures);
    MeasureIdleAllocations(figures);
    MeasureDrawing(figures);
    MeasureStartup(figures);
    MeasureMemory(figures);
    return figures;
}
