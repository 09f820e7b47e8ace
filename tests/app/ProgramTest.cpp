/*
 * Starts the built programs through the shell and judges them by their exit status, their standard
 * error and the files they leave. A test works in a temporary home that is also the working
 * directory, so relative paths in a command line name files made with Write. Run replaces `errors`
 * each time, so the checks on it belong right after the call. One test also starts the platform in
 * its own process, to occupy the data folder that the program then asks for.
 */
#include "drive/TemporaryFolder.h"
#include "engine/resources/Resources.h"
#include "platform/Platform.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <map>

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    // Reads the bytes unformatted to the end; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs the built programs as a user without a desktop would, in a home of their own.
class Program : public testing::Test {
protected:
    // Gives the exit status, and keeps what was written to standard error in `errors`.
    int Run(std::string_view commandLine)
    {
        // With the display variables unset no desktop is found, and with the XDG ones unset
        // folders fall back to HOME, which is the temporary folder. A program that hangs is ended
        // by `timeout` with status 124, which none of the tests expects.
        const std::string command = fmt::format(
            "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME "
            "-u XDG_RUNTIME_DIR HOME=\"$PWD\" timeout 60 '{}'/{} >output 2>errors",
            home.Path().string(), fs::path(Resources::Root()).parent_path().string(), commandLine);
        const int status = std::system(command.c_str());
        errors = Read(home.Path() / "errors");
        // std::system gives a wait status, from which the exit code has to be taken; the shell
        // passes on that of its last command, the program.
        return WEXITSTATUS(status);
    }

    void Write(const fs::path& name, std::string_view text) const
    {
        fs::create_directories((home.Path() / name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a program is run on it.
        std::ofstream(home.Path() / name, std::ios::binary) << text;
    }

    std::map<fs::path, std::string> Saves() const
    {
        // Names mapped to whole contents: two snapshots are equal just when no file was added,
        // removed or changed.
        std::map<fs::path, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(home.Path() / "saves"))
            files[entry.path().filename()] = Read(entry);
        return files;
    }

    TemporaryFolder home;
    std::string errors;
};

} // namespace

TEST_F(Program, BadInputGivesOneClearLine)
{
    // Each file is wrong in one way: an unknown key, a value of the wrong type, JSON that breaks
    // off, and a path where a host belongs.
    Write("unknown.json", R"({"colour": 1})");
    Write("mistyped.json", R"({"offline": "yes"})");
    Write("torn.json", R"({"offline": )");
    Write("path.json", R"({"gameServerHost": "/etc/passwd"})");
    // `mention` has to occur in the message, so that the user learns which argument, file or key
    // was meant. Bad input gives 2; the last case has none and fails with 1 for want of a display.
    // /dev/zero has no end, so reading it whole would not finish, and torn.json/saves asks for a
    // folder below a plain file.
    const struct {
        const char* arguments;
        int status;
        const char* mention;
    } cases[] = {
        {"--fly", 2, "--fly"},
        {"--data-dir", 2, "--data-dir"},
        {"--data-dir torn.json/saves", 2, "torn.json/saves"},
        {"--scene attic", 2, "attic"},
        {"--language qq", 2, "qq"},
        {"--settings absent.json", 2, "absent.json"},
        {"--settings unknown.json", 2, "colour"},
        {"--settings mistyped.json", 2, "offline"},
        {"--settings torn.json", 2, "torn.json"},
        {"--settings path.json", 2, "gameServerHost"},
        {"--settings /dev/zero", 2, "/dev/zero"},
        {"", 1, "display"},
    };
    for (const auto& [arguments, status, mention] : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(fmt::format("plumvista {}", arguments)), status);
        EXPECT_THAT(errors, HasSubstr(mention));
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    }
}

TEST_F(Program, ASecondCopyLeavesTheSavesAlone)
{
    // The test process plays the first copy and holds the folder until Stop. The snapshot comes
    // after Start, so that files made by Start itself do not count as a change.
    Platform::Start({.dataDir = home.Path() / "saves", .useDesktop = false});
    const auto before = Saves();

    EXPECT_EQ(Run("plumvista --data-dir saves"), 1);
    EXPECT_THAT(errors, HasSubstr("already running"));
    EXPECT_TRUE(Saves() == before);
    Platform::Stop();
}

TEST_F(Program, AnUnreadableSaveIsKeptAndThePlayerIsTold)
{
    const std::string rubbish(5000, 'x');
    Write("saves/preferences.db", rubbish);
    // The toast has to appear, go away, and stay away after a restart: the player is told once,
    // not at every start.
    Write("told.script", "within 1 contains Toast/Label \"could not be read\"\n"
                         "within 20 hidden Toasts/Toast\n"
                         "restart\n"
                         "wait 1\n"
                         "expect hidden Toasts/Toast\n");

    EXPECT_EQ(Run("plumvista-drive script told.script --data-dir saves"), 0) << errors;
    // Looks for the contents and not the name, because the save may be kept under another one;
    // exactly one file must still hold the 5000 bytes.
    EXPECT_EQ(std::ranges::count_if(Saves(), [&](const auto& file) { return file.second == rubbish; }), 1);
}

TEST_F(Program, AFailingStepNamesItsLineAndLeavesAPicture)
{
    // With no panel to show, its per-frame hook throws.
    Write("throws.json", R"({"name": "Throws", "components": {"ToastView": {}}})");
    // Unmet expectations, targets that do not exist, malformed or absent arguments, an unknown
    // command, an unknown scene and a scene that throws must all be reported in the same way.
    for (const char* step : {"expect hidden FirstLoad", "within 0.1 music Silence", "click Nowhere", "click @9000,0",
                             "wait soon", "wait", "dance", "scene Attic", "scene throws.json"}) {
        SCOPED_TRACE(step);
        Write("wrong.script", fmt::format("# A comment.\nsize 160 90\n{}\n", step));
        EXPECT_EQ(Run("plumvista-drive script wrong.script"), 1);
        EXPECT_THAT(errors, HasSubstr(fmt::format("wrong.script:3: {}", step)));
        // fs::remove gives true just when the file existed, so this checks the picture and also
        // clears it away before the next step.
        EXPECT_TRUE(fs::remove(home.Path() / "wrong-failed.png"));
    }
}
