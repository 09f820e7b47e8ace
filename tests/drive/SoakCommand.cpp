// Random clicks, drags, back keys, pauses and clock jumps over the game for many game hours. The soak fails on an
// exception, on a negative balance, and on a screen from which the player cannot go on: one that random input has not
// changed in kStuckSeconds. A screen is its scene, its pressable buttons and, in a level, the moves and the score;
// a click on a button, a drag from one, a swap on the board or the back key changes it on every screen that lets the
// player go on. So that the board gets its share of the input, some steps press the title's, the lobby's and the start
// window's Play when one is on screen, and in a level half the steps are swaps from one of the board's cells. Drags
// also start from what takes a drag, now and then onto what takes a drop, as a room's pieces are dragged onto their
// place.

#include "app/CommandLine.h"
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/Places.h"
#include "drive/PlayOptions.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "playerdata/PlayerDataManager.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Game seconds of random input after which a screen that has not changed counts as one the player cannot leave.
constexpr double kStuckSeconds = 600.;
// A life ends by quitting, or after this many game seconds at most, and the game starts again on the same saves.
constexpr double kLongestLife = 3. * 3600.;
constexpr int kDragFrames = 6;
// A swap on the board moves the finger about one cell; the board is some nine cells wide.
constexpr float kCellsAcross = 9.f;
constexpr double kSecondsPerHour = 3600.;
// The buttons that lead from the title to a level.
constexpr std::string_view kPlayButtons[] = {"Interface/Start", "Lobby/Hud/PlayButton", "PopupGameStart/MainView/Play"};

struct SoakOptions {
    double hours = 1.;
    PlayRange seeds;
    std::string scene = "FirstLoad";
    ApplicationOptions options = DrivenGame::DefaultOptions();
};

// How far a life got: the date at its end, the game seconds that it ran, the screens that it saw and the levels that
// it began.
struct LifeEnd {
    std::string date;
    double seconds = 0.;
    int screens = 0;
    int levels = 0;
};

std::vector<GameObject*> PressableButtons()
{
    std::vector<GameObject*> buttons;
    for (const Transform* root : GameObject::Roots())
        root->GetObject().VisitInChildren<Button>([&](Button& button) {
            if (button.GetObject().IsActiveInHierarchy() && button.IsInteractable())
                buttons.push_back(&button.GetObject());
            return true;
        });
    return buttons;
}

// What takes a drag or a drop on the screen, as the building icons of a room and the places they are dragged onto.
std::vector<GameObject*> ObjectsTaking(Gesture gesture)
{
    std::vector<GameObject*> draggable;
    for (const Transform* root : GameObject::Roots())
        root->GetObject().VisitInChildren<Component>([&](Component& component) {
            const auto* const handler = dynamic_cast<const PointerHandler*>(&component);
            if (handler && component.IsActiveAndEnabled() && handler->Handles(gesture))
                draggable.push_back(&component.GetObject());
            return true;
        });
    return draggable;
}

std::string DescribeScreen()
{
    std::string text;
    for (const Transform* root : GameObject::Roots())
        if (root->GetObject().IsActiveInHierarchy())
            text += root->GetObject().Path() + ";";
    text += "|";
    for (const GameObject* button : PressableButtons())
        text += button->Path() + ";";
    if (GameMain::main)
        text += fmt::format("|moves {} score {}", GameMain::main->MoveCount(), GameMain::main->score);
    return text;
}

class Soaker {
public:
    Soaker(DrivenGame& game, std::uint64_t seed) : game(game), chance(seed) {}

    // Plays at most `seconds` game seconds, and gives how many it played.
    double Run(double seconds)
    {
        seen.clear();
        const double start = Time::UnscaledNow();
        screen = std::hash<std::string>{}(DescribeScreen());
        sameSince = start;
        while (Time::UnscaledNow() - start < seconds && !Application::IsQuitRequested()) {
            Act();
            CheckBalances();
            CheckScreen();
        }
        return Time::UnscaledNow() - start;
    }

private:
    Vector2 AnyPoint() { return {chance.Range(0.f, Screen::Size().x - 1), chance.Range(0.f, Screen::Size().y - 1)}; }

    void Click(Vector2 point)
    {
        Input::QueueMouseMove(point);
        game.DeliverInput();
        Input::QueueMouseButton(MouseButton::Left, true);
        game.DeliverInput();
        Input::QueueMouseButton(MouseButton::Left, false);
        game.DeliverInput();
    }

    void Drag(Vector2 from, Vector2 to)
    {
        Input::QueueMouseMove(from);
        game.DeliverInput();
        Input::QueueMouseButton(MouseButton::Left, true);
        game.DeliverInput();
        for (int frame = 1; frame <= kDragFrames; ++frame) {
            Input::QueueMouseMove(Lerp(from, to, static_cast<float>(frame) / kDragFrames));
            game.DeliverInput();
        }
        Input::QueueMouseButton(MouseButton::Left, false);
        game.DeliverInput();
    }

    void ClickAButton()
    {
        const std::vector<GameObject*> buttons = PressableButtons();
        if (buttons.empty())
            return Click(AnyPoint());
        const GameObject& button = *buttons[chance.Range(0, static_cast<int>(buttons.size()))];
        Click(CentreOnScreen(button));
    }

    // A drag from a button, or from something that takes a drag, to anywhere or onto something that takes a drop.
    void DragAButton()
    {
        const std::vector<GameObject*> from =
            chance.Range(0, 2) == 0 ? ObjectsTaking(Gesture::Drag) : PressableButtons();
        if (from.empty())
            return;
        const std::vector<GameObject*> to =
            chance.Range(0, 2) == 0 ? ObjectsTaking(Gesture::Drop) : std::vector<GameObject*>{};
        Drag(CentreOnScreen(*from[chance.Range(0, static_cast<int>(from.size()))]),
             to.empty() ? AnyPoint() : CentreOnScreen(*to[chance.Range(0, static_cast<int>(to.size()))]));
    }

    static GameObject* PlayOnScreen()
    {
        for (GameObject* const button : PressableButtons()) {
            const std::string path = "/" + button->Path();
            if (std::ranges::any_of(
                    kPlayButtons, [&path](std::string_view play) { return path.ends_with(fmt::format("/{}", play)); }))
                return button;
        }
        return nullptr;
    }

    // Presses the Plays on the way to a level while they show, a second apart; clicks some button if none shows.
    void PressPlay()
    {
        GameObject* play = PlayOnScreen();
        if (!play)
            return ClickAButton();
        for (int press = 0; play && press < std::ssize(kPlayButtons) && !GameMain::main; ++press) {
            Click(CentreOnScreen(*play));
            game.RunSeconds(1.f);
            play = PlayOnScreen();
        }
    }

    // A cell of the board on the screen, if a level shows one.
    std::optional<Vector2> AnyCell()
    {
        if (!GameMain::main || !BoardManager::main || !BoardManager::main->boardData)
            return std::nullopt;
        const Slot* const cell =
            BoardManager::main->GetSlot(chance.Range(0, MapData::MaxWidth), chance.Range(0, MapData::MaxHeight));
        return cell ? CellOnScreen(*cell) : std::nullopt;
    }

    void Swap()
    {
        const Vector2 from = AnyCell().value_or(AnyPoint());
        const float cell = Screen::Size().x / kCellsAcross;
        constexpr Vector2 kWays[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
        Drag(from, from + kWays[chance.Range(0, 4)] * cell);
    }

    void Act()
    {
        // In a level, half the steps are swaps on the board; elsewhere some steps go for Play.
        if (chance.Range(0, 100) < (GameMain::main ? 50 : 15))
            return GameMain::main ? Swap() : PressPlay();
        const int roll = chance.Range(0, 100);
        if (roll < 40) {
            ClickAButton();
        } else if (roll < 55) {
            Click(AnyPoint());
        } else if (roll < 72) {
            Swap();
        } else if (roll < 80) {
            DragAButton();
        } else if (roll < 86) {
            Input::QueueKey(KeyCode::Escape, true);
            game.DeliverInput();
            Input::QueueKey(KeyCode::Escape, false);
            game.DeliverInput();
        } else if (roll < 88) {
            // Mostly a short pause, now and then one of up to half an hour, so that pauses do not take most of the
            // soak's game hours.
            game.SetPaused(true);
            game.RunSeconds(chance.Range(0, 10) == 0 ? chance.Range(60.f, 1800.f) : chance.Range(1.f, 60.f));
            game.SetPaused(false);
        } else if (roll < 90) {
            // Mostly forward, by up to two days; now and then back, as a player who sets the clock does.
            Clock::Advance(chance.Range(0, 4) == 0 ? -chance.Range(60.f, 86400.f) : chance.Range(60.f, 172800.f));
            game.RunFrame();
        } else {
            game.RunSeconds(chance.Range(0.1f, 5.f));
        }
    }

    static void CheckBalances()
    {
        const PlayerDataManager* const player = PlayerDataManager::Existing();
        if (!player)
            return;
        std::string negative;
        const auto check = [&](std::string_view name, int value) {
            if (value < 0)
                negative += fmt::format(" {} {}", name, value);
        };
        check("coins", player->Coin());
        check("soft coins", player->SoftCoin());
        check("hearts", player->HeartCount());
        for (std::size_t booster = 0; booster < player->BoosterCount.size(); ++booster)
            check(fmt::format("booster {}", booster), player->BoosterCount[booster]);
        if (!negative.empty())
            throw std::runtime_error("a balance is negative:" + negative);
    }

    void CheckScreen()
    {
        const std::string described = DescribeScreen();
        const std::size_t now = std::hash<std::string>{}(described);
        if (GameMain::main && !wasInLevel)
            ++levels;
        wasInLevel = static_cast<bool>(GameMain::main);
        if (now != screen) {
            screen = now;
            seen.insert(now);
            sameSince = Time::UnscaledNow();
        } else if (Time::UnscaledNow() - sameSince > kStuckSeconds) {
            const auto picture = std::filesystem::absolute("soak-stuck.png");
            const std::string note = Display::SaveScreenshot(picture) ? "; see " + picture.string() : "";
            throw std::runtime_error(fmt::format("the screen has not changed in {} game seconds of random input: {}{}",
                                                 kStuckSeconds, described, note));
        }
    }

public:
    std::unordered_set<std::size_t> seen;
    int levels = 0;

private:
    DrivenGame& game;
    Random chance;
    bool wasInLevel = false;
    std::size_t screen = 0;
    double sameSince = 0.;
};

LifeEnd SoakOneLife(const SoakOptions& soak, std::uint64_t seed, const std::string& date, double seconds)
{
    ApplicationOptions options = soak.options;
    options.scene = soak.scene;
    options.seed = seed;
    DrivenGame game{options, date};
    Soaker soaker{game, seed};
    const double played = soaker.Run(seconds);
    game.Quit();
    return {Clock::UtcNow().ToString(), played, static_cast<int>(soaker.seen.size()), soaker.levels};
}

// Soaks one seed for the hours asked, life after life on the same saves. Throws when a life fails.
void SoakSeed(const SoakOptions& soak, std::uint64_t seed)
{
    const TemporaryFolder saves;
    SoakOptions ours = soak;
    ours.options.platform.dataDir = saves.Path();
    std::string date{DrivenGame::kFirstDate};
    Random lengths{seed};
    int lives = 0;
    int screens = 0;
    int levels = 0;
    for (double left = soak.hours * kSecondsPerHour; left > 0.;) {
        const double length = std::min(left, static_cast<double>(lengths.Range(60.f, kLongestLife)));
        const std::optional<std::string> end = InFreshProcess([&] {
            const LifeEnd life = SoakOneLife(ours, lives + seed * 1000, date, length);
            return fmt::format("{} {} {} {}", life.date, life.seconds, life.screens, life.levels);
        });
        if (!end)
            throw std::runtime_error(fmt::format("the soak with seed {} failed in life {}", seed, lives + 1));
        std::istringstream words{*end};
        double seconds = 0.;
        int lifeScreens = 0;
        int lifeLevels = 0;
        words >> date >> seconds >> lifeScreens >> lifeLevels;
        left -= std::max(1., seconds);
        screens += lifeScreens;
        levels += lifeLevels;
        ++lives;
    }
    fmt::print("{{\"seed\":{},\"hours\":{},\"lives\":{},\"screens\":{},\"levels\":{}}}\n", seed, soak.hours, lives,
               screens, levels);
}

} // namespace

void AddSoakCommand(CLI::App& program)
{
    const auto soak = std::make_shared<SoakOptions>();
    CLI::App& command =
        *program.add_subcommand("soak", "Works the game with random input for game hours, and fails if it breaks");
    AddPlatformOptions(command, soak->options.platform);
    command.add_option("--hours", soak->hours, "Game hours for each seed")->check(CLI::PositiveNumber);
    command
        .add_option_function<std::string>(
            "--seeds",
            [soak](const std::string& text) {
                const std::optional<PlayRange> range = PlayRange::Parse(text);
                if (!range)
                    throw CLI::ValidationError("--seeds", fmt::format("\"{}\" is not a range like 1-20", text));
                soak->seeds = *range;
            },
            "The seeds to soak, one after another (default 1)")
        ->option_text("A-B");
    command.add_option("--scene", soak->scene, "The scene to start in, as Editor for the level editor")
        ->capture_default_str();
    command.callback([soak] {
        for (int seed = soak->seeds.first; seed <= soak->seeds.last; ++seed)
            SoakSeed(*soak, static_cast<std::uint64_t>(seed));
    });
}
