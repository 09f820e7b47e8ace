/*
 * Measures the real game in a window against a bare drawing loop that runs at the same time in a
 * process of its own. A frame callback in the game's process logs the clocks after each presented
 * frame under the state then being measured, while scripted steps lead the game from title to
 * lobby to level. The bare loop writes its samples into memory shared between the processes and
 * follows the game's target frame rate from there. Once both have ended, the parent matches the
 * two logs by time and works out the ratios. The level starts for the memory figures run
 * afterwards in another process.
 */
#include "drive/BenchWindowed.h"

#include "app/FramePacer.h"
#include "drive/BenchClocks.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/LevelPlayer.h"
#include "drive/Steps.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/scene/Frame.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <pango/pangocairo.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <ranges>
#include <sstream>
#include <system_error>

extern char** environ;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Ten rounds of the distinct levels: the first sets the mark and the other nine can show growth.
constexpr int kLevelStarts = 100;
// The levels that the starts go round, so that the memory of the first round can be told from any growth after it.
constexpr int kDistinctLevels = 10;
// The bare loop's frames that can be kept: more than 20 minutes at 50 frames a second.
constexpr int kBareFrameLimit = 65536;

// The processor times are running totals, so the cost of a frame is the difference between two
// neighbouring samples. The time comes from the monotonic clock, which all processes share, so
// samples of the game and the bare loop can be compared.
struct FrameSample {
    // When the frame had been presented, and the processor time spent by then.
    double time = 0.;
    // Of all threads of the process together.
    double cpu = 0.;
    // That of the game's own thread alone, which a busy machine stretches less than the time between frames.
    double mainCpu = 0.;
};

// What the game and the bare loop share across their processes.
struct SharedBlock {
    // The game's target frame rate, which the bare loop follows.
    std::atomic<int> framesPerSecond{50};
    // Set by the parent and looked at by the bare loop once a frame.
    std::atomic<bool> stop{false};
    // Raised only after the sample has been written, so the samples below it are complete.
    std::atomic<int> count{0};
    std::array<FrameSample, kBareFrameLimit> bare{};
};

// Owns an anonymous shared mapping. A forked process inherits it, so it must be made before the
// children that use it. It cannot be copied, since two owners would unmap the same block.
class SharedMemory final {
public:
    SharedMemory()
    {
        void* const memory =
            mmap(nullptr, sizeof(SharedBlock), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::system_error(errno, std::generic_category(), "No memory can be shared");
        // Builds the block in place, which gives the atomics their starting values. Its members
        // need no destruction, so unmapping is enough at the end.
        block = new (memory) SharedBlock;
    }
    ~SharedMemory() { munmap(block, sizeof(SharedBlock)); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    SharedBlock& operator*() const { return *block; }
    SharedBlock* operator->() const { return block; }

private:
    SharedBlock* block = nullptr;
};

// A virtual display of its own, ended with this object; or the desktop's display when one is set.
class VirtualDisplay final {
public:
    VirtualDisplay()
    {
        // With a display already set, the server's process id stays 0 and End does nothing, so the
        // desktop's own server is never touched. An empty variable counts as unset.
        if (const char* const set = std::getenv("DISPLAY"); set && *set) {
            name = set;
            return;
        }
        std::array<int, 2> ends{};
        // Neither end survives into the started server, apart from the copy that dup2 makes below,
        // since dup2 does not carry over the close-on-exec flag.
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "No pipe for the virtual display");
        posix_spawn_file_actions_t actions{};
        posix_spawn_file_actions_init(&actions);
        // The write end is kept open across the start, under a number of its own.
        constexpr int kDisplayNumberFd = 3;
        posix_spawn_file_actions_adddup2(&actions, ends[1], kDisplayNumberFd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // With -displayfd the server picks a free display number itself and writes it to that
        // descriptor, so two of these objects get displays of their own without agreeing on
        // numbers.
        std::vector<std::string> words{"Xvfb",      "-displayfd", std::to_string(kDisplayNumberFd),
                                       "-screen",   "0",          fmt::format("{}x{}x24", kWidth, kHeight),
                                       "-nolisten", "tcp"};
        // These pointers lead into the strings of the vector above, which must stay unchanged
        // until the server has been started. The list ends with a null, as exec expects.
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        // Returns the error number instead of setting errno, so the result itself is thrown below.
        const int failed = posix_spawnp(&server, "Xvfb", &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end has to go, or a server that dies without an answer would never
        // show as the end of the pipe, and the read below would wait out its limit.
        close(ends[1]);
        if (failed != 0) {
            close(ends[0]);
            throw std::system_error(failed, std::generic_category(), "Xvfb cannot be started");
        }
        std::string number;
        pollfd waiting{.fd = ends[0], .events = POLLIN, .revents = 0};
        constexpr int kStartLimitMs = 20000;
        // Reads one byte at a time up to the line break, waiting at most 20 seconds for each. "57"
        // and a line break give the name ":57".
        for (char letter = 0; poll(&waiting, 1, kStartLimitMs) > 0 && read(ends[0], &letter, 1) == 1 && letter != '\n';)
            number += letter;
        close(ends[0]);
        if (number.empty()) {
            // The destructor does not run for an object whose constructor throws, so the server is
            // ended here by hand.
            End();
            throw std::runtime_error("Xvfb did not start");
        }
        name = ":" + number;
    }
    ~VirtualDisplay() { End(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Name() const { return name; }

private:
    // Waits for the server after the signal, so that no zombie is left. Setting the id to 0 makes
    // a second call do nothing.
    void End()
    {
        if (server <= 0)
            return;
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }

    pid_t server = 0;
    std::string name;
};

// Changes the environment of the calling process, so it is called in the children and not in the
// parent. SDL reads these variables when it starts, so this comes before the game or the bare loop
// sets SDL up.
void UseDisplay(const std::string& display, const std::string& renderer)
{
    setenv("DISPLAY", display.c_str(), 1);
    // An inherited video driver, such as one that shows nothing, would keep the window off the
    // display.
    unsetenv("SDL_VIDEODRIVER");
    if (renderer == "software")
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
}

// The same line a game's head-up display might show, rasterised once.
SDL_Texture* MakeTextLine(SDL_Renderer* renderer)
{
    constexpr int kTextWidth = 640;
    constexpr int kTextHeight = 48;
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTextWidth, kTextHeight);
    cairo_t* const cairo = cairo_create(surface);
    PangoLayout* const layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* const font = pango_font_description_from_string("Sans Bold 24");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Level 12   Moves 20   Score 12,340", -1);
    cairo_set_source_rgba(cairo, 1., 1., 1., 1.);
    pango_cairo_show_layout(cairo, layout);
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    // Both formats keep a pixel as a 32-bit word with alpha in the top byte, so the pixels can be
    // uploaded without conversion.
    SDL_Texture* const texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextWidth, kTextHeight);
    if (texture) {
        // The stride is asked from cairo, since a row may be longer than its pixels. The upload
        // copies them, so the surface can be destroyed below.
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return texture;
}

// Gives null on failure instead of throwing, because the caller runs in a forked child that
// reports trouble by its exit status. A null renderer ends as null too, since SDL makes no texture
// for it.
SDL_Texture* MakePicture(SDL_Renderer* renderer, int width, int height, Uint32 colour)
{
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, colour);
    SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The bare loop: a window like the game's, with a renderer chosen as the game chooses one, drawing a full-window
// picture, a board's 108 cells and 108 chips and a line of text a frame, at the game's target frame rate, until told
// to stop. Each presented frame's time is shared.
[[noreturn]] void RunBareLoop(SharedBlock& shared)
{
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // As the game shows the software renderer's frames.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The child leaves by _Exit throughout, so that the exit handlers and static destructors it
    // inherited from the parent do not run a second time.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::_Exit(EXIT_FAILURE);
    SDL_Window* const window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                                kHeight, SDL_WINDOW_SHOWN);
    if (!window)
        std::_Exit(EXIT_FAILURE);
    constexpr Uint32 kBest = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kBest);
    // When this fails as well, the renderer stays null, the pictures come out null, and the check
    // below ends the process.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    constexpr int kColumns = 12;
    constexpr int kRows = 9;
    // min(106, 80) gives cells of 80 pixels and, below, chip pictures of 70, which are scaled up
    // to the cell when drawn.
    const int cell = std::min(kWidth / kColumns, kHeight / kRows);
    SDL_Texture* const backdrop = MakePicture(renderer, kWidth, kHeight, 0xff806040u);
    SDL_Texture* const cellPicture = MakePicture(renderer, cell, cell, 0xc0f0e0d0u);
    SDL_Texture* const chipPicture = MakePicture(renderer, cell * 7 / 8, cell * 7 / 8, 0xe04080c0u);
    SDL_Texture* const text = renderer ? MakeTextLine(renderer) : nullptr;
    if (!backdrop || !cellPicture || !chipPicture || !text)
        std::_Exit(EXIT_FAILURE);
    int textWidth = 0;
    int textHeight = 0;
    SDL_QueryTexture(text, nullptr, nullptr, &textWidth, &textHeight);

    FramePacer pacer;
    while (!shared.stop.load()) {
        // The events are taken and dropped, so that the queue does not fill and the window keeps
        // answering the display server.
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (SDL_Texture* const picture : {cellPicture, chipPicture})
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x) {
                    const SDL_Rect place{x * cell, y * cell, cell, cell};
                    SDL_RenderCopy(renderer, picture, nullptr, &place);
                }
        const SDL_Rect line{(kWidth - textWidth) / 2, 8, textWidth, textHeight};
        SDL_RenderCopy(renderer, text, nullptr, &line);
        SDL_RenderPresent(renderer);
        // This loop is the only writer, so a load and a later store are enough. Once the array is
        // full the loop goes on drawing but keeps no more samples.
        const int index = shared.count.load();
        if (index < kBareFrameLimit) {
            // Taken after the present call, at the same point of the frame as the game's samples.
            // The main thread's time stays 0, since BareSpan does not read it.
            shared.bare[static_cast<std::size_t>(index)] = {.time = SteadySeconds(), .cpu = ProcessCpuSeconds()};
            shared.count.store(index + 1);
        }
        // Read anew each frame, so the loop follows when the game changes its target.
        pacer.AwaitNextFrame(shared.framesPerSecond.load());
    }
    std::_Exit(EXIT_SUCCESS);
}

// Runs the bare loop in a forked child from construction until Stop. The shared block and the
// display must outlive it.
class BareLoop final {
public:
    BareLoop(SharedBlock& shared, const std::string& display, const std::string& renderer) : shared(shared)
    {
        // Output still in the buffers would otherwise be copied into the child along with the rest
        // of the memory.
        std::fflush(nullptr);
        child = fork();
        if (child < 0)
            throw std::system_error(errno, std::generic_category(), "The bare loop cannot be started");
        // RunBareLoop does not return, so only the parent comes out of this constructor.
        if (child == 0) {
            UseDisplay(display, renderer);
            RunBareLoop(shared);
        }
    }
    ~BareLoop() { Stop(); }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // False when the loop failed.
    bool Stop()
    {
        // A second call, such as the destructor's after an explicit Stop, gives the kept result
        // without waiting again.
        if (child <= 0)
            return ended;
        // The flag must be set before the wait, or the loop would never end and the wait would not
        // either. The child finishes the frame it is in and then leaves.
        shared.stop.store(true);
        int status = 0;
        waitpid(child, &status, 0);
        child = 0;
        ended = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
        return ended;
    }

private:
    SharedBlock& shared;
    pid_t child = 0;
    bool ended = false;
};

// The game's presented frames, each under the state that was being measured when it was presented.
enum class Measured { Nothing, Title, TitleToLobby, Lobby, StartToBoard, Level, Cascade };

// The state is stored with the sample because the sorting into states happens later, in the
// parent.
struct GameFrame {
    FrameSample sample;
    Measured state = Measured::Nothing;
};

// The log is static, so it belongs to the process that runs the game. Measuring sets the current
// state from the script's side, and the frame callback reads it at the end of each frame.
class FrameLog final {
public:
    static void Attach(SharedBlock& shared)
    {
        // Room is made beforehand, so that the vector does not grow and copy itself in the middle
        // of a measured frame until the limit is passed.
        frames.reserve(kBareFrameLimit);
        // After the drawing and everything else in the frame.
        constexpr int kLast = 1000;
        Frame::Attach(
            FramePhase::Commit,
            [&shared] {
                // A copy is changed below and not the current state itself, so the frames between
                // two turns are logged as Nothing while the next turn counts as a cascade again.
                Measured state = current;
                // A cascade is a turn's frames, from the swap to the board's rest.
                if (state == Measured::Cascade &&
                    !(GameMain::main && GameMain::main->isPlaying && !GameMain::main->isTurnResultEnd))
                    state = Measured::Nothing;
                frames.push_back(
                    {{.time = SteadySeconds(), .cpu = ProcessCpuSeconds(), .mainCpu = ThreadCpuSeconds()}, state});
                // Passes the game's target rate to the bare loop, which picks it up on its next
                // frame.
                shared.framesPerSecond.store(Time::TargetFrameRate());
            },
            kLast);
    }
    static inline Measured current = Measured::Nothing;
    static inline std::vector<GameFrame> frames;
};

// While alive, the frames presented are those of one state.
class Measuring final {
public:
    explicit Measuring(Measured state) { FrameLog::current = state; }
    // Goes back to Nothing and not to an earlier state, so two of these must not be nested.
    ~Measuring() { FrameLog::current = Measured::Nothing; }
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;
};

// Splits a script line at its blanks and runs it as one step: "within 30 shown Interface/Start"
// becomes four words. An error is thrown again with the line in front, so a failed script tells
// where it stopped.
void Step(const StepContext& context, std::string_view line)
{
    std::vector<std::string> words;
    std::istringstream parts{std::string{line}};
    for (std::string word; parts >> word;)
        words.push_back(word);
    try {
        RunStep(context, words);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", line, error.what()));
    }
}

void Steps(const StepContext& context, std::initializer_list<std::string_view> lines)
{
    for (const std::string_view line : lines)
        Step(context, line);
}

// Asks SDL for the driver that was really chosen, since the "default" renderer leaves that open.
std::string RendererName()
{
    const Painter* const painter = Painter::Current();
    SDL_RendererInfo info{};
    if (!painter || SDL_GetRendererInfo(painter->Native(), &info) != 0)
        throw std::runtime_error("The game has no renderer");
    return info.name;
}

// Whether a state is to be measured. An empty option stands for all of them.
bool Wanted(const WindowedBenchOptions& options, std::string_view state)
{
    return options.state.empty() || options.state == state;
}

// Whether the game has to be played as far as a state, even if that state is not measured itself:
// measuring "level" alone still leads through the lobby. This compares places in kWindowedStates,
// so that list must keep the order in which the play reaches the states.
bool NeededUpTo(const WindowedBenchOptions& options, std::string_view state)
{
    if (options.state.empty())
        return true;
    const auto at = [](std::string_view name) { return std::ranges::find(kWindowedStates, name); };
    return at(options.state) >= at(state);
}

// The first visit's story and tutorial, as a new player takes them, from the story that the title's Play opens to the
// lobby's own buttons.
void TakeFirstVisit(const StepContext& context)
{
    // The dialog comes up three times, twice before the tutorial's tap and drag and once after.
    // Waiting until it is hidden keeps the next step from taking the closing dialog for the new
    // one.
    Steps(context, {"within 10 shown PopupEpisodeDialog/Skip", "wait 1", "click PopupEpisodeDialog/Skip",
                    "within 3 hidden PopupEpisodeDialog", "within 8 shown PopupEpisodeDialog/Skip", "wait 1",
                    "click PopupEpisodeDialog/Skip", "within 3 hidden PopupEpisodeDialog",
                    "within 3 shown Tutorials/Tap", "click Buttons/0/Step1", "within 3 shown Tutorials/Drag",
                    "drag Buttons/0/Step2/Info/Slot/Icon Buttons/0/Step2/Target",
                    "within 4 shown PopupEpisodeDialog/Skip", "wait 1", "click PopupEpisodeDialog/Skip",
                    "within 3 hidden PopupEpisodeDialog", "within 3 shown Lobby/Hud/PlayButton"});
}

// Opens the start window of a level over the lobby, as the lobby's Play button opens it for the player's own level.
void OpenLevelStart(int level)
{
    MapData::main = std::make_shared<MapData>(level);
    PopupGameStart* const popup = PopupManager::Instance()->Create<PopupGameStart>(PopupType::PopupGameStart, false);
    if (!popup)
        throw std::runtime_error(fmt::format("The start window of level {} cannot be opened", level));
    popup->Open(level);
}

// The game as a player meets it, from its start through the title, the first visit to the lobby and the start window
// to level 1, which the automated player then plays. Gives what the frames need to be read.
nlohmann::json RunWindowedGame(const WindowedBenchOptions& options, SharedBlock& shared)
{
    // Declared before the game, so the folder is still there while the game is destroyed.
    const TemporaryFolder saves;
    ApplicationOptions application = DrivenGame::DefaultOptions();
    application.display.mode = DisplayMode::Window;
    application.platform.dataDir = saves.Path();
    DrivenGame game{application, DrivenGame::kFirstDate};
    // Frames keep their real pace here, which the frame rates and the comparison with the bare
    // loop depend on. RunLevelStarts leaves this out.
    game.PaceInRealTime();
    // Attached before the first step, so the log also holds the frames between the states, from
    // which the first frame of each state is measured.
    FrameLog::Attach(shared);
    const StepContext context{.game = game, .scriptFolder = {}, .seed = 1};
    nlohmann::json result{{"renderer", RendererName()}};
    // An unwanted state only skips its time at rest; the steps around it still run, because later
    // states are reached through it.
    const auto measure = [&](Measured state, std::string_view name) {
        if (!Wanted(options, name))
            return;
        const Measuring measuring{state};
        game.RunSeconds(options.seconds);
    };

    Steps(context, {"within 30 shown Interface/Start", "wait 3"});
    measure(Measured::Title, "title");
    // The frames need no handing over on an early return, as they are in FrameLog already.
    if (!NeededUpTo(options, "lobby"))
        return result;
    {
        // The block ends the state before the story is skipped, so only the way from the click to
        // the story's dialog and the second after it is measured.
        const Measuring measuring{Measured::TitleToLobby};
        Steps(context, {"click Interface/Start", "within 10 shown PopupEpisodeDialog/Skip", "wait 1"});
    }
    TakeFirstVisit(context);
    Steps(context, {"wait 3"});
    measure(Measured::Lobby, "lobby");
    // The mark never falls, so it is read before a level is entered, which could raise it.
    result["peak_rss_lobby_mb"] = StatusMegabytes("VmHWM");
    if (!NeededUpTo(options, "level"))
        return result;
    Steps(context, {"click PlayButton", "within 3 shown PopupGameStart", "wait 1"});
    {
        // From the click on Play until the start message has gone, so the loading of the level and
        // the building of its board fall inside.
        const Measuring measuring{Measured::StartToBoard};
        Steps(context, {"click PopupGameStart/MainView/Play", "within 3 hidden PopupGameStart",
                        "within 10 shown PopupGameMessageStart", "within 10 hidden PopupGameMessageStart"});
    }
    Steps(context, {"wait 5"});
    measure(Measured::Level, "level");
    if (Wanted(options, "cascade")) {
        // Stays on for the whole play; the frame callback leaves out the frames between the turns.
        const Measuring measuring{Measured::Cascade};
        const PlayRecord record = LevelPlayer{game, PlayPolicy::Greedy, 1}.Run();
        if (!record.Passed())
            throw std::runtime_error(fmt::format("The play of level 1 did not end: {}", record.why));
    }
    return result;
}

// Level starts in a window as a player makes them: from the lobby, through the start window's Play, into the level
// until its start message shows and a second after, and back to the lobby by the level's own way out, each frame drawn
// as fast as it can be. The memory held after the first round of the levels, and after all of the starts.
nlohmann::json RunLevelStarts()
{
    const TemporaryFolder saves;
    ApplicationOptions application = DrivenGame::DefaultOptions();
    application.display.mode = DisplayMode::Window;
    application.platform.dataDir = saves.Path();
    DrivenGame game{application, DrivenGame::kFirstDate};
    const StepContext context{.game = game, .scriptFolder = {}, .seed = 1};
    Steps(context, {"within 30 shown Interface/Start", "click Interface/Start"});
    TakeFirstVisit(context);
    // Stays 0 until the first round is over. There are more starts than distinct levels, so it is
    // set by the time the growth is worked out.
    double firstRound = 0.;
    for (int start = 0; start < kLevelStarts; ++start) {
        const int level = 1 + start % kDistinctLevels;
        OpenLevelStart(level);
        Steps(context, {"within 3 shown PopupGameStart/MainView/Play", "wait 0.5", "click PopupGameStart/MainView/Play",
                        "within 3 hidden PopupGameStart", "within 10 shown PopupGameMessageStart", "wait 1"});
        // The start message alone does not prove that a level is there, and the next line needs
        // one.
        if (!GameMain::main)
            throw std::runtime_error(fmt::format("Level {} did not start", level));
        GameMain::main->GotoGameToLobby(false);
        // The next start window opens over the lobby, so the way back has to be finished first.
        Steps(context, {"within 10 shown Lobby/Hud/PlayButton"});
        // True once, after the tenth start, when each distinct level has been started and left.
        // The growth is thus counted from lobby to lobby.
        if (start + 1 == kDistinctLevels)
            firstRound = StatusMegabytes("VmRSS");
    }
    return {{"peak_rss_level_starts_mb", StatusMegabytes("VmHWM")},
            {"rss_growth_level_starts_mb", StatusMegabytes("VmRSS") - firstRound}};
}

// Sums over a set of frames. The longest gap and longest main thread time, and the first and last
// times, are filled by GameSpan alone.
struct Span {
    int frames = 0;
    double cpu = 0.;
    double seconds = 0.;
    double longestGap = 0.;
    double longestMainCpu = 0.;
    double first = 0.;
    double last = 0.;
};

// The frames of one state, each counted from the frame presented before it.
Span GameSpan(const std::vector<GameFrame>& frames, Measured state)
{
    Span span;
    // Starts at 1 because the very first frame has no frame before it to be measured from.
    for (std::size_t index = 1; index < frames.size(); ++index) {
        if (frames[index].state != state)
            continue;
        // The frame before may belong to another state, so the wait that leads into a state counts
        // towards it. That is where a slow load would show.
        const FrameSample& before = frames[index - 1].sample;
        const FrameSample& now = frames[index].sample;
        // The span opens when the preceding frame was presented, which is where the first frame's
        // cost begins.
        if (span.frames == 0)
            span.first = before.time;
        span.last = now.time;
        ++span.frames;
        span.cpu += now.cpu - before.cpu;
        // Adds up the state's own frames only. A cascade's turns have pauses between them, so this
        // can be less than the time from first to last.
        span.seconds += now.time - before.time;
        span.longestGap = std::max(span.longestGap, now.time - before.time);
        span.longestMainCpu = std::max(span.longestMainCpu, now.mainCpu - before.mainCpu);
    }
    return span;
}

// The bare loop's frames presented between two times.
Span BareSpan(const SharedBlock& shared, double first, double last)
{
    Span span;
    // Read after the loop has ended, so the count no longer changes.
    const int count = std::min(shared.count.load(), kBareFrameLimit);
    for (int index = 1; index < count; ++index) {
        const FrameSample& before = shared.bare[static_cast<std::size_t>(index - 1)];
        const FrameSample& now = shared.bare[static_cast<std::size_t>(index)];
        // Both samples must lie inside the window. For a window from 10.00 to 10.10 and samples at
        // 9.99, 10.01 and 10.03, the first pair is left out and the second counts.
        if (before.time < first || now.time > last)
            continue;
        ++span.frames;
        span.cpu += now.cpu - before.cpu;
        span.seconds += now.time - before.time;
    }
    return span;
}

// 0.25 seconds of processor time over 100 frames give 2.5 ms. An empty span gives 0.
double PerFrameMs(const Span& span)
{
    return span.frames > 0 ? span.cpu / span.frames * 1e3 : 0.;
}

// 250 frames over 5 seconds give 50.
double FramesASecond(const Span& span)
{
    return span.seconds > 0. ? span.frames / span.seconds : 0.;
}

// Compares one state with the bare frames presented during the same stretch of time, so that both
// were drawn under the same load of the machine.
nlohmann::json StateFigures(const SharedBlock& shared, const std::vector<GameFrame>& frames, Measured state)
{
    const Span game = GameSpan(frames, state);
    // Zeros would look like a very fast state, so an empty one is an error. Without bare frames,
    // in contrast, the ratio is given as 0.
    if (game.frames == 0)
        throw std::runtime_error("A measured state presented no frame");
    const Span bare = BareSpan(shared, game.first, game.last);
    const double gameMs = PerFrameMs(game);
    const double bareMs = PerFrameMs(bare);
    return {{"cpu_ratio", bareMs > 0. ? gameMs / bareMs : 0.},
            {"cpu_ms", gameMs},
            {"bare_cpu_ms", bareMs},
            {"fps", FramesASecond(game)},
            {"bare_fps", FramesASecond(bare)},
            {"frames", game.frames}};
}

// Gives one renderer's figures from up to two runs of the game: the play through the states beside
// the bare loop, and the level starts for memory.
nlohmann::json MeasureRenderer(const WindowedBenchOptions& options, const std::string& renderer,
                               const std::string& gameDisplay, const std::string& bareDisplay)
{
    nlohmann::json figures;
    const bool onlyMemory = options.state == "memory";
    if (!onlyMemory) {
        // Declared before the bare loop, so that on any way out, exceptions included, the loop is
        // stopped before the block it writes to is unmapped.
        const SharedMemory shared;
        BareLoop bare{*shared, bareDisplay, renderer};
        const std::optional<std::string> answer = InFreshProcess([&] {
            UseDisplay(gameDisplay, renderer);
            nlohmann::json result = RunWindowedGame(options, *shared);
            nlohmann::json frames = nlohmann::json::array();
            // FrameLog was filled in the child and is empty in the parent, so the frames travel in
            // the answer, each as a short array of three times and the state's number.
            for (const GameFrame& frame : FrameLog::frames)
                frames.push_back(
                    {frame.sample.time, frame.sample.cpu, frame.sample.mainCpu, static_cast<int>(frame.state)});
            result["frames"] = std::move(frames);
            return result.dump();
        });
        // The loop is stopped before its samples are read, and also when the game has failed, so
        // that its own failure is reported first.
        if (!bare.Stop())
            throw std::runtime_error(fmt::format("The bare loop failed with the {} renderer", renderer));
        if (!answer)
            throw std::runtime_error(fmt::format("The windowed game failed with the {} renderer", renderer));
        nlohmann::json result = nlohmann::json::parse(*answer);
        std::vector<GameFrame> frames;
        // The places in the array must match the order in which the child wrote them above.
        for (const nlohmann::json& frame : result.at("frames"))
            frames.push_back({{.time = frame.at(0).get<double>(),
                               .cpu = frame.at(1).get<double>(),
                               .mainCpu = frame.at(2).get<double>()},
                              static_cast<Measured>(frame.at(3).get<int>())});
        figures["renderer"] = result.at("renderer");
        const std::array<std::pair<Measured, std::string_view>, 4> states{{{Measured::Title, "title"},
                                                                           {Measured::Lobby, "lobby"},
                                                                           {Measured::Level, "level"},
                                                                           {Measured::Cascade, "cascade"}}};
        for (const auto& [state, name] : states)
            if (Wanted(options, name))
                figures[std::string{name}] = StateFigures(*shared, frames, state);
        if (NeededUpTo(options, "lobby")) {
            const Span toLobby = GameSpan(frames, Measured::TitleToLobby);
            // The longest wait between two presented frames is what a player sees as a hitch; the
            // processor time beside it tells how much of that was the main thread's own work.
            figures["title_to_lobby_gap_ms"] = toLobby.longestGap * 1e3;
            figures["title_to_lobby_frame_cpu_ms"] = toLobby.longestMainCpu * 1e3;
            if (result.contains("peak_rss_lobby_mb"))
                figures["peak_rss_lobby_mb"] = result.at("peak_rss_lobby_mb");
        }
        if (NeededUpTo(options, "level")) {
            const Span toBoard = GameSpan(frames, Measured::StartToBoard);
            figures["start_to_board_gap_ms"] = toBoard.longestGap * 1e3;
            figures["start_to_board_frame_cpu_ms"] = toBoard.longestMainCpu * 1e3;
        }
    }
    if (Wanted(options, "memory")) {
        // A process of its own, so that its peak does not include the play measured above.
        const std::optional<std::string> answer = InFreshProcess([&] {
            UseDisplay(gameDisplay, renderer);
            return RunLevelStarts().dump();
        });
        if (!answer)
            throw std::runtime_error(fmt::format("The level starts failed with the {} renderer", renderer));
        // Adds the memory figures beside the ones already there, under keys of their own.
        figures.update(nlohmann::json::parse(*answer));
    }
    return figures;
}

} // namespace

nlohmann::json MeasureWindowedFigures(const WindowedBenchOptions& options)
{
    // An unknown name would place itself past the end of the list in NeededUpTo, and the whole
    // game would be played without measuring any of the states.
    if (!options.state.empty() && std::ranges::find(kWindowedStates, options.state) == kWindowedStates.end())
        throw std::runtime_error(fmt::format("There is no state \"{}\" to measure", options.state));
    // Two displays keep the game's window and the bare loop's apart. Both serve all the renderers
    // in turn and end when this function is left, also by an exception.
    const VirtualDisplay gameDisplay;
    const VirtualDisplay bareDisplay;
    nlohmann::json figures = nlohmann::json::object();
    for (const std::string& renderer : options.renderers)
        figures[renderer] = MeasureRenderer(options, renderer, gameDisplay.Name(), bareDisplay.Name());
    return figures;
}
