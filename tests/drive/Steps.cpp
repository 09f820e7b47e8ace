/*
 * Carries out one line of a test script against the driven game: the first word picks an entry of
 * the verb table, and the words after it go to that entry's function. Pointer and key steps queue
 * input and then have the game deliver it, and larger gestures are built from smaller ones, so a
 * click is a move, a press and a release. A step that fails throws the reason, and one that
 * returns has passed. Steps that take further steps call back into RunStep with the same context,
 * so they can nest. What one step leaves for the next lives in the game and its input, not here.
 */
#include "drive/Steps.h"

#include "drive/Conditions.h"
#include "drive/DrivenGame.h"
#include "drive/LevelPlayer.h"
#include "drive/Places.h"
#include "drive/ScriptServer.h"
#include "drive/Verb.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "match/GameMain.h"
#include "platform/Preferences.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"

#include <charconv>

namespace {

// A drag from x 100 to x 200 goes through 110, 120 and so on to 200. The help of the drag step
// gives this number in words, so the two change together.
constexpr int kDragFrames = 10;
// How long a decided level may take to go on before it is played.
constexpr double kDecidedSeconds = 10.;

// Throws for an unknown name before anything is queued, so a misspelt key fails the step without
// touching the input.
KeyCode ToKey(const std::string& name)
{
    if (const std::optional<KeyCode> key = KeyCodeNamed(name))
        return *key;
    throw std::runtime_error(fmt::format("there is no key \"{}\"", name));
}

void Move(const StepContext& context, Words arguments)
{
    Input::QueueMouseMove(ScreenPointOf(arguments[0]));
    context.game.DeliverInput();
}

void Press(const StepContext& context, Words arguments)
{
    // The move is delivered before the button goes down, so the press lands on the place. Only the
    // first word is read, which lets a drag hand over both of its places.
    Move(context, arguments);
    Input::QueueMouseButton(MouseButton::Left, true);
    context.game.DeliverInput();
}

// Takes no place: the button comes up wherever the last move left the pointer.
void Release(const StepContext& context, Words)
{
    Input::QueueMouseButton(MouseButton::Left, false);
    context.game.DeliverInput();
}

void Click(const StepContext& context, Words arguments)
{
    Press(context, arguments);
    Release(context, {});
}

void Drag(const StepContext& context, Words arguments)
{
    // Looked up before the press, since the press may change what is on the screen.
    const Vector2 to = ScreenPointOf(arguments[1]);
    Press(context, arguments);
    // Read back from the input rather than looked up again, as the thing pressed may have moved by
    // now.
    const Vector2 from = Input::MousePosition();
    // Counts from 1 because the press already put the pointer at the start; at the last frame the
    // fraction is 1, so the drag ends at the target itself.
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        Input::QueueMouseMove(Lerp(from, to, static_cast<float>(frame) / kDragFrames));
        context.game.DeliverInput();
    }
    Release(context, {});
}

void Wheel(const StepContext& context, Words arguments)
{
    Move(context, arguments);
    Input::QueueWheel({0.f, ToNumber(arguments[1])});
    context.game.DeliverInput();
}

// Sends no key up, so the key stays down through the following steps until it is lifted.
void Hold(const StepContext& context, Words arguments)
{
    Input::QueueKey(ToKey(arguments[0]), true);
    context.game.DeliverInput();
}

void Lift(const StepContext& context, Words arguments)
{
    Input::QueueKey(ToKey(arguments[0]), false);
    context.game.DeliverInput();
}

void Key(const StepContext& context, Words arguments)
{
    Hold(context, arguments);
    Lift(context, arguments);
}

void Type(const StepContext& context, Words arguments)
{
    Input::QueueText(arguments[0]);
    context.game.DeliverInput();
}

void Wait(const StepContext& context, Words arguments)
{
    context.game.RunSeconds(ToNumber(arguments[0]));
}

// Examines the condition once and runs no frame, so it judges the game just as the previous step
// left it.
void Expect(const StepContext&, Words arguments)
{
    if (const Finding finding = Examine(arguments); !finding.holds)
        throw std::runtime_error("but " + finding.seen);
}

void Within(const StepContext& context, Words arguments)
{
    const double limit = Time::UnscaledNow() + ToNumber(arguments[0]);
    // The condition comes first, so one that holds already costs no frame.
    while (!Examine(arguments.subspan(1)).holds && Time::UnscaledNow() < limit)
        context.game.RunFrame();
    // Examines once more, so that a condition still unmet at the limit fails with what is seen
    // then.
    Expect(context, arguments.subspan(1));
}

void Scene(const StepContext& context, Words arguments)
{
    const std::string& name = arguments[0];
    // Only a name ending in .json is looked for beside the script; any other goes to the game as
    // it is written.
    context.game.ShowScene(name.ends_with(".json") ? (context.scriptFolder / name).string() : name);
}

void Size(const StepContext& context, Words arguments)
{
    Display::Resize(static_cast<int>(ToNumber(arguments[0])), static_cast<int>(ToNumber(arguments[1])));
    context.game.RunFrame();
}

void Date(const StepContext&, Words arguments)
{
    DrivenGame::SetDate(arguments[0]);
}

// As the game keeps its own progress: "true" and "false" as switches, whole numbers as numbers, else as text.
void Save(const StepContext& context, Words arguments)
{
    Preferences& store = Preferences::Obscured();
    const std::string& key = arguments[0];
    const std::string& value = arguments[1];
    int number = 0;
    // Text counts as a number only if it is used up to its end and fits an int: "-3" is stored as
    // a number, while "12a", "+5", "99999999999" and an empty value are stored as text.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value == "true" || value == "false")
        store.SetBool(key, value == "true");
    else if (error == std::errc{} && end == value.data() + value.size())
        store.SetInt(key, number);
    else
        store.SetString(key, value);
    context.game.RunFrame();
}

void Pause(const StepContext& context, Words)
{
    context.game.SetPaused(true);
}

void Resume(const StepContext& context, Words)
{
    context.game.SetPaused(false);
}

void Screenshot(const StepContext& context, Words arguments)
{
    context.game.SaveScreenshot(arguments[0]);
}

// The automated player plays the running level through the pointer until it is decided, and the step fails unless
// it was decided so, or at all when no result is wanted.
void PlayTo(const StepContext& context, PlayPolicy policy, std::optional<PlayOutcome> wanted)
{
    // A level that goes on after a window, as after a continue, is still decided until the window's effects end.
    const double limit = Time::UnscaledNow() + kDecidedSeconds;
    while (GameMain::main && GameMain::main->isGameResult && Time::UnscaledNow() < limit)
        context.game.RunFrame();
    // The level may have gone away during the frames above, so it is looked for again before it is
    // used.
    if (!GameMain::main)
        throw std::runtime_error("no level is being played");
    if (GameMain::main->isGameResult)
        throw std::runtime_error("the level is decided already");
    const PlayRecord record = LevelPlayer{context.game, policy, context.seed}.Run();
    // With a wanted result only that one passes; without one, a win or a loss passes and any other
    // outcome fails the step.
    if (wanted ? record.result != *wanted : record.result != PlayOutcome::Won && record.result != PlayOutcome::Lost)
        throw std::runtime_error(fmt::format("the level was {} with {} moves left{}", NameOf(record.result),
                                             record.movesLeft, record.why.empty() ? "" : ": " + record.why));
}

// Either way, the step ends once the result's window is open.
void Play(const StepContext& context, Words)
{
    PlayTo(context, PlayPolicy::Greedy, std::nullopt);
    const double limit = Time::UnscaledNow() + kDecidedSeconds;
    // Only this step waits for the window; win and lose return as soon as the player reports the
    // result.
    while (!PopupManager::Instance()->Current() && Time::UnscaledNow() < limit)
        context.game.RunFrame();
    if (!PopupManager::Instance()->Current())
        throw std::runtime_error("the level was decided, but no window tells its result");
}

// Takes the lines of a file again and again while the condition does not hold. Its lines run as steps of this life,
// so a restart cannot be among them.
void Until(const StepContext& context, Words arguments)
{
    const float rounds = ToNumber(arguments[0]);
    // Read once, before the condition is first examined; each round reuses the same lines.
    const std::vector<ScriptLine> lines = ReadScript(context.scriptFolder / arguments[1]);
    const Words condition = arguments.subspan(2);
    for (int round = 1; !Examine(condition).holds; ++round) {
        // With 3 rounds the lines run three times, and the step fails if the condition is still
        // unmet when the fourth would begin. With 0 it fails at once unless the condition holds
        // already.
        if (static_cast<float>(round) > rounds)
            throw std::runtime_error(fmt::format("after {} rounds, {}", rounds, Examine(condition).seen));
        for (const ScriptLine& line : lines) {
            try {
                if (line.words.front() == "restart")
                    throw std::runtime_error("a restart cannot be repeated within a life");
                RunStep(context, line.words);
            } catch (const std::exception& error) {
                // Puts the failing line and its round before the reason; an until inside another
                // adds its own line too, so the message reads from the outside in.
                throw std::runtime_error(fmt::format("{}  (round {})\n  {}", line.source, round, error.what()));
            }
        }
    }
}

void Win(const StepContext& context, Words)
{
    PlayTo(context, PlayPolicy::Greedy, PlayOutcome::Won);
}

// Fails as well if the level is won in spite of the losing policy.
void Lose(const StepContext& context, Words)
{
    PlayTo(context, PlayPolicy::Losing, PlayOutcome::Lost);
}

// Opens a window through the popup manager, as the game does, for windows that the game opens only in states that a
// script cannot reach quickly, such as an offer.
void Open(const StepContext& context, Words arguments)
{
    int number = 0;
    std::optional<int> found;
    // Works out each name's value as C++ numbers an enum: an entry without "=" is one more than
    // the entry before. For "A B=5 C" that gives 0, 5 and 6.
    for (std::string_view rest = EnumNames(PopupType{}); !rest.empty() && !found; ++number) {
        const std::string_view entry = rest.substr(0, rest.find(' '));
        // The last entry has no space after it, so the length to remove is capped at what is left.
        rest.remove_prefix(std::min(entry.size() + 1, rest.size()));
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos)
            std::from_chars(entry.data() + equals + 1, entry.data() + entry.size(), number);
        if (entry.substr(0, equals) == arguments[0])
            found = number;
    }
    // An unknown name and a window that could not be created both end in the error below.
    Popup* const popup = found ? PopupManager::Instance()->Create(static_cast<PopupType>(*found)) : nullptr;
    if (!popup)
        throw std::runtime_error(fmt::format("there is no window \"{}\"", arguments[0]));
    popup->BaseOpen();
    context.game.RunFrame();
}

void Served(const StepContext& context, Words arguments)
{
    // Checked before asking about the server, so that such a line fails in a run without one too.
    if (arguments[0] == "restart")
        throw std::runtime_error("a restart cannot depend on the server");
    // Without a server the step passes and does nothing. The words after "served" form a complete
    // step of their own.
    if (SentCommands::AreRecorded())
        RunStep(context, arguments);
}

// Both the lookup of a step and the help read this table, so a new step needs only its function
// and an entry here. Entries with nullptr are there for the help and have nothing to run.
constexpr Verb<void(const StepContext&, Words)> kSteps[] = {
    {"click PLACE", "presses and releases the left button", Click},
    {"drag PLACE PLACE", "presses, moves over ten frames and releases", Drag},
    {"move PLACE", "moves the pointer", Move},
    {"press PLACE", "presses and holds the left button", Press},
    {"release", "lets it go", Release},
    {"wheel PLACE NOTCHES", "turns the wheel; negative scrolls down", Wheel},
    {"key KEY", "strikes a key: Escape, Return, Backspace, LeftArrow, A, 1", Key},
    {"hold KEY", "holds a key down", Hold},
    {"lift KEY", "lets it go", Lift},
    {"type TEXT", "types a text", Type},
    {"wait SECONDS", "lets time pass; while paused, only the date moves", Wait},
    {"within SECONDS CONDITION...", "waits until the condition holds, and fails at the limit", Within},
    {"expect CONDITION...", "fails unless the condition holds now", Expect},
    {"scene NAME", "shows a packed scene, or a .json file beside the script, instead", Scene},
    {"size WIDTH HEIGHT", "resizes the window", Size},
    {"date DATE", "sets the clock, as in 2026-12-24T18:30", Date},
    {"save KEY VALUE", "keeps a value among the game's saves: true, false, a whole number or a text", Save},
    {"pause", "minimises the window", Pause},
    {"resume", "brings it back", Resume},
    // It takes a new process, so the script command does it.
    {"restart", "quits, and starts again with the same saves and date", nullptr},
    // Read with the script, so it never runs as a step.
    {"include FILE", "takes the lines of a file beside the script, as if they were written here", nullptr},
    {"repeat COUNT FILE", "takes them COUNT times over, as in: repeat 10 win-next.steps", nullptr},
    {"screenshot FILE", "saves a PNG", Screenshot},
    {"win", "plays the running level to a win, toward its goals", Win},
    {"lose", "spends its moves away from the goals until the level is lost", Lose},
    {"play", "plays it toward its goals to a win or a loss, and waits for the window that tells it", Play},
    {"until ROUNDS FILE CONDITION...",
     "takes the lines of a file beside the script while the condition does not hold, and fails after ROUNDS rounds",
     Until},
    {"open WINDOW", "opens a window as the game does: open PopupStarterPack", Open},
    {"served STEP...", "takes the step only when the script runs against a server", Served},
};

} // namespace

// Needs at least one word, since the rest is taken from the second on. The step functions index
// their arguments without counting them, so the count must be right before one is called.
void RunStep(const StepContext& context, Words words)
{
    FindVerb(kSteps, words)(context, words.subspan(1));
}

std::string DescribeSteps()
{
    return fmt::format("Steps:\n{}\nConditions:\n{}\nPlaces:\n{}", DescribeVerbs(kSteps), DescribeConditions(),
                       kPlacesHelp);
}
