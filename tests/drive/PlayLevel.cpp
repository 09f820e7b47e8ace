#include "drive/PlayLevel.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "drive/DrivenGame.h"
#include "drive/PlayChecksum.h"
#include "drive/PlayChooser.h"
#include "drive/PlayInvariants.h"
#include "drive/PlayLedger.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "ingame/blockers/BlockInterface.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/ControlAssistant.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>

namespace {

// A board counts as resting once it has been still for this long.
constexpr double kRestSeconds = 1.;
// With neither a resting board nor a result for this long, the level hangs.
constexpr double kHangSeconds = 120.;
// After the result, for the level's last effects and whatever they may throw.
constexpr double kAfterResultSeconds = 2.;
constexpr int kDragSteps = 4;
// Counting the flagged chips walks the whole scene, so it is done every few frames while the board moves.
constexpr int kFlaggedChipsEvery = 8;

// A play that has ended before its result, hung or broken.
struct PlayStopped {
    PlayOutcome outcome;
    std::string why;
};

[[noreturn]] void Broken(std::string why)
{
    throw PlayStopped{PlayOutcome::Broken, std::move(why)};
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

nlohmann::json ReadTable(const std::filesystem::path& folder, const std::string& name)
{
    if (folder.empty()) {
        const std::optional<std::string> packed = Resources::ReadText("Table/" + name);
        const std::optional<std::string> text =
            packed ? Cipher::DecryptText(*packed, Settings::kDefaultTableKey) : std::nullopt;
        if (!text)
            throw std::runtime_error("The game's level table " + name + " is missing");
        return nlohmann::json::parse(*text);
    }
    const std::filesystem::path file = folder / (name + ".json");
    std::ifstream stream{file};
    if (!stream)
        throw std::runtime_error(file.string() + " cannot be read");
    nlohmann::json records = nlohmann::json::parse(stream, nullptr, false);
    if (!records.is_array())
        throw std::runtime_error(file.string() + " is not an array of records");
    return records;
}

void LoadLevelTables(const std::filesystem::path& folder)
{
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
    MapData::ReceiveServerGameDataB(ReadTable(folder, "LevelDataB").get<std::vector<PacketGameLevelData>>());
    MapData::ReceiveServerMapDataB(ReadTable(folder, "MapDataB").get<std::vector<PacketGameMapData>>());
}

// One play in progress: the game, the level's account and the player's own view of the board.
class Player final {
public:
    Player(const PlayOptions& options, const PlayTask& task, DrivenGame& game);

    PlayRecord Run();

private:
    void Frame();
    void DeliverInput();
    bool Rests() const;
    PlayTally Tally() const;
    PlayGoals GoalsLeft() const;
    std::uint64_t Picture() const;
    void Sample();
    void Act(const PlayMove& move);
    Vector2 ScreenPointOf(int x, int y) const;
    void Press(Vector2 point);
    void Release();
    void FinishAfterResult();
    std::string DescribeBusy() const;

    static GameMain& Level();
    static BoardManager& Board();

    DrivenGame& game;
    PlayRecord record;
    PlayChooser chooser;
    PlayRules rules;
    PlayChecksum checksum;
    std::vector<CollectBlockType> goalTypes;
    std::optional<PlayLedger> ledger;
    std::optional<PlayMove> lastMove;
    std::vector<PlayMove> refused;
    bool grantsSeen = false;
    std::optional<double> restingSince;
    double lastProgress = 0.;
    double startTime = 0.;
    std::int64_t frames = 0;
};

Player::Player(const PlayOptions& options, const PlayTask& task, DrivenGame& game)
    : game(game), chooser(options.policy, static_cast<std::uint64_t>(task.seed))
{
    record.level = task.level;
    record.seed = task.seed;
    const ServerDataTable& switches = *ServerDataTable::Instance();
    rules = {switches.IsSpecialIlexColorAbled, switches.Is2x2UsedAbled};
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
        const CollectBlockType type = goal.GetCollectBlockType();
        if (!goal.blockType.empty() && goal.count > 0 && type != CollectBlockType::Null &&
            std::ssize(goalTypes) < PlayTally::kMostGoals)
            goalTypes.push_back(type);
    }
}

GameMain& Player::Level()
{
    if (!GameMain::main)
        Broken("the level is gone");
    return *GameMain::main;
}

BoardManager& Player::Board()
{
    if (!BoardManager::main || !BoardManager::main->boardData)
        Broken("the board is gone");
    return *BoardManager::main;
}

PlayTally Player::Tally() const
{
    const GameMain& level = Level();
    PlayTally tally{level.moveCount, level.usedMoveCount, level.score, static_cast<int>(goalTypes.size()), {}};
    for (std::size_t i = 0; i < goalTypes.size(); ++i)
        tally.goals[i] = level.countOfEachTargetCount[static_cast<std::size_t>(goalTypes[i])];
    return tally;
}

PlayGoals Player::GoalsLeft() const
{
    PlayGoals goals;
    const GameMain& level = Level();
    for (const CollectBlockType type : goalTypes) {
        if (level.countOfEachTargetCount[static_cast<std::size_t>(type)] <= 0)
            continue;
        const int index = static_cast<int>(type);
        if (index <= static_cast<int>(CollectBlockType::NormalPurple))
            goals.colours[static_cast<std::size_t>(index)] = true;
        else if (type >= CollectBlockType::MakeSimpleBomb && type <= CollectBlockType::MakeRainbowChip)
            goals.specials = true;
        else if (type == CollectBlockType::Jelly)
            goals.jelly = true;
        else
            goals.blockers = true;
    }
    return goals;
}

std::uint64_t Player::Picture() const
{
    PlayChecksum picture;
    for (const Ref<Slot>& cell : Board().Cells()) {
        picture.Fold(cell->x);
        picture.Fold(cell->y);
        const Ref<Chip> chip = cell->GetChip();
        picture.Fold(chip ? static_cast<int>(chip->chipType) : -1);
        picture.Fold(chip ? chip->id : -1);
        const Ref<BlockInterface> block = cell->GetBlock();
        picture.Fold(block ? static_cast<int>(block->blockType) : -1);
        picture.Fold(block ? block->level : -1);
    }
    return picture.Value();
}

void Player::Frame()
{
    game.RunFrame();
    ++frames;
    const GameMain* const level = GameMain::main.Get();
    if (!level)
        return;
    if (auto finding = PlayInvariants::CheckCounters(*level))
        Broken(*finding);
    if (frames % kFlaggedChipsEvery == 0)
        if (auto finding = PlayInvariants::CheckFlaggedChips(*level))
            Broken(*finding);
    if (ledger)
        if (auto finding = ledger->Watch(Tally()))
            Broken(*finding);
}

void Player::DeliverInput()
{
    while (Input::HasQueuedEvents())
        Frame();
}

bool Player::Rests() const
{
    const GameMain& level = Level();
    return level.isPlaying && !level.isGameResult && level.isTurnResultEnd && level.CanIWait() &&
           level.throwingCollectItemCount == 0 && !(AnimationAssistant::main && AnimationAssistant::main->Swaping());
}

std::string Player::DescribeBusy() const
{
    const GameMain& level = Level();
    return fmt::format("no rest and no result for {:.0f} s: isPlaying {}, isTurnResultEnd {}, animate {}, matching {}, "
                       "gravity {}, rolling {}, fillingMilkEffectCount {}, throwingMoveEffectCount {}, "
                       "throwingCollectItemCount {}",
                       kHangSeconds, level.isPlaying, level.isTurnResultEnd, level.animate, level.matching,
                       level.gravity, level.rolling, level.fillingMilkEffectCount, level.throwingMoveEffectCount,
                       level.throwingCollectItemCount);
}

Vector2 Player::ScreenPointOf(int x, int y) const
{
    const Slot* const cell = Board().GetSlot(x, y);
    if (!cell)
        Broken(fmt::format("there is no cell ({}, {}) to touch", x, y));
    const Camera* camera = ControlAssistant::main && ControlAssistant::main->controlCamera
                               ? ControlAssistant::main->controlCamera.Get()
                               : Camera::Main();
    if (!camera)
        Broken("no camera shows the board");
    const Vector3 point = camera->WorldToScreenPoint(cell->GetTransform().Position());
    if (point.x < 0.f || point.y < 0.f || point.x >= Screen::Size().x || point.y >= Screen::Size().y)
        Broken(fmt::format("the cell ({}, {}) is off the screen", x, y));
    return {point.x, point.y};
}

void Player::Press(Vector2 point)
{
    Input::QueueMouseMove(point);
    DeliverInput();
    Input::QueueMouseButton(MouseButton::Left, true);
    DeliverInput();
}

void Player::Release()
{
    Input::QueueMouseButton(MouseButton::Left, false);
    DeliverInput();
}

void Player::Act(const PlayMove& move)
{
    const Vector2 from = ScreenPointOf(move.x, move.y);
    if (move.kind == PlayMove::Kind::DoubleTap) {
        for (int tap = 0; tap < 2; ++tap) {
            Press(from);
            Release();
        }
        return;
    }
    const Vector2 to = ScreenPointOf(move.x + Utils::SideOffsetX(move.side), move.y + Utils::SideOffsetY(move.side));
    Press(from);
    for (int step = 1; step <= kDragSteps; ++step) {
        Input::QueueMouseMove(Lerp(from, to, static_cast<float>(step) / kDragSteps));
        DeliverInput();
    }
    Release();
}

void Player::Sample()
{
    const PlayTally tally = Tally();
    const std::uint64_t picture = Picture();
    const PlayBoard seen = PlayBoard::Read(Board());
    for (int x = 0; x < seen.Width(); ++x)
        for (int y = 0; y < seen.Height(); ++y)
            grantsSeen = grantsSeen || seen.At(x, y).givesMoves;
    if (!ledger)
        ledger.emplace(tally);
    else if (auto finding = ledger->Rest(tally, picture, grantsSeen))
        Broken(*finding);
    checksum.Fold(picture);
    checksum.Fold(tally.moves);
    checksum.Fold(tally.score);
    for (int i = 0; i < tally.goalCount; ++i)
        checksum.Fold(tally.goals[static_cast<std::size_t>(i)]);

    if (lastMove && ledger->LastRefused())
        refused.push_back(*lastMove);
    else
        refused.clear();
    if (tally.moves <= 0)
        Broken("the board rests with no moves left and no result");
    if (!goalTypes.empty() && tally.GoalsMet())
        Broken("every goal is met, and the level goes on");
    if (auto finding = PlayInvariants::CheckRestingBoard(Level(), Board(), seen, rules))
        Broken(*finding);

    const std::optional<PlayMove> move = chooser.Choose(seen, rules, GoalsLeft(), refused);
    if (!move)
        Broken(fmt::format("the game refused all {} moves that the board offers", refused.size()));
    if (auto finding = ledger->Act(tally, picture))
        Broken(*finding);
    lastMove = move;
    Act(*move);
}

void Player::FinishAfterResult()
{
    const GameMain& level = Level();
    const bool won = GameMain::lastGamePlayStatus == LastGamePlayStatus::Cleared;
    const PlayTally tally = Tally();
    record.result = won ? PlayOutcome::Won : PlayOutcome::Lost;
    record.movesLeft = tally.moves;
    record.score = tally.score;
    bool shuffleLimit = level.failReason == GameFailResultReason::ShuffleLimit;
    // What the result starts runs on; a loss names its reason on the way.
    for (const double end = Time::UnscaledNow() + kAfterResultSeconds; Time::UnscaledNow() < end && GameMain::main;) {
        Frame();
        if (GameMain::main)
            shuffleLimit = shuffleLimit || GameMain::main->failReason == GameFailResultReason::ShuffleLimit;
    }
    if (!ledger)
        ledger.emplace(tally);
    if (auto finding = ledger->Result(won, tally, shuffleLimit, !goalTypes.empty()))
        Broken(*finding);
    checksum.Fold(static_cast<int>(record.result));
    checksum.Fold(tally.moves);
    checksum.Fold(tally.score);
}

PlayRecord Player::Run()
{
    const double cpuStart = CpuSeconds();
    startTime = Time::UnscaledNow();
    lastProgress = startTime;
    try {
        // Showing the scene runs its first frame.
        ++frames;
        // The level made for this play, which may come from the tables given, rather than a fresh one by number.
        MatchSeams::startLevel = [](GameMain& level) { level.StartProto(MapData::main); };
        game.ShowScene("Game");
        // The decided board stays, so that the play can be judged on it; no window or scene follows the result.
        MatchSeams::loadLobby = {};
        MatchSeams::reloadGame = {};
        for (;;) {
            Frame();
            if (Level().isGameResult) {
                FinishAfterResult();
                break;
            }
            const double now = Time::UnscaledNow();
            if (!Rests()) {
                restingSince.reset();
            } else if (!restingSince) {
                restingSince = now;
            } else if (now - *restingSince >= kRestSeconds - 1e-6) {
                restingSince.reset();
                Sample();
                lastProgress = Time::UnscaledNow();
            }
            if (Time::UnscaledNow() - lastProgress > kHangSeconds)
                throw PlayStopped{PlayOutcome::Hung, DescribeBusy()};
        }
    } catch (const PlayStopped& stop) {
        record.result = stop.outcome;
        record.why = stop.why;
    } catch (const std::exception& error) {
        record.result = PlayOutcome::Broken;
        record.why = error.what();
    }
    if (GameMain::main && !record.Passed()) {
        record.movesLeft = GameMain::main->moveCount;
        record.score = GameMain::main->score;
    }
    record.frames = frames;
    record.gameSeconds = Time::UnscaledNow() - startTime;
    record.cpuSeconds = CpuSeconds() - cpuStart;
    record.checksum = checksum.Value();
    return record;
}

} // namespace

PlayRecord PlayLevel(const PlayOptions& options, const PlayTask& task)
{
    const TemporaryFolder saves;
    ApplicationOptions application = DrivenGame::DefaultOptions();
    application.platform.dataDir = saves.Path();
    application.seed = static_cast<std::uint64_t>(task.seed);
    application.scene.clear();
    DrivenGame game{application, DrivenGame::kFirstDate};

    PlayRecord unplayable{.level = task.level, .seed = task.seed};
    try {
        LoadLevelTables(options.tables);
    } catch (const std::exception& error) {
        unplayable.why = fmt::format("the level tables cannot be read: {}", error.what());
        return unplayable;
    }
    if (!MapData::dicServerGameDataB.contains(task.level)) {
        unplayable.why = fmt::format("there is no level {}", task.level);
        return unplayable;
    }
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = !options.coloured;
    MapData::main = std::make_shared<MapData>(task.level);
    PlayRecord record = Player{options, task, game}.Run();
    try {
        game.Quit();
    } catch (const std::exception& error) {
        // The first exception that the game logged is the play's reason already, unless the play passed.
        if (record.Passed()) {
            record.result = PlayOutcome::Broken;
            record.why = error.what();
        }
    }
    return record;
}
