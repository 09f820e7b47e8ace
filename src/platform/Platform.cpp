#include "platform/Platform.h"

#include "engine/core/Log.h"
#include "platform/Descriptor.h"
#include "platform/Desktop.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/FtpUploader.h"
#include "platform/Http.h"
#include "platform/PreferenceFile.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/Toast.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kCannotRun = 1;
constexpr int kBadInput = 2;
constexpr int kFramesBetweenRetries = 50;

// An open data folder: the lock on it, and the preferences in it.
class SaveFolder final {
public:
    explicit SaveFolder(const fs::path& folder) : lock(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // The lock is on the folder itself: a second copy writes nothing, and a crash leaves nothing stale.
        if (!lock.IsOpen() || flock(lock.Number(), LOCK_EX | LOCK_NB) != 0) {
            throw std::runtime_error(errno == EWOULDBLOCK ? "Plum Vista is already running on it"
                                                          : std::strerror(errno));
        }
        preferences.emplace(folder / "preferences.db", Settings::Current().preferenceKey);
        if (const auto& kept = preferences->SetAsideAs()) {
            Log::Warning("The saved game could not be read. It has been kept as " + kept->string());
            Toast::ShowText("SAVE_UNREADABLE", kept->filename().string(), Toast::Length::Long);
        }
    }

    void EndFrame()
    {
        if (!isFailing || --framesUntilRetry == 0)
            Commit();
    }

    void Commit()
    {
        try {
            preferences->Commit();
            if (std::exchange(isFailing, false))
                Toast::ShowText("SAVE_WRITING_AGAIN");
        } catch (const std::runtime_error& error) {
            framesUntilRetry = kFramesBetweenRetries;
            if (!std::exchange(isFailing, true)) {
                Log::Warning(fmt::format("Progress cannot be saved: {}", error.what()));
                Toast::ShowText("SAVE_CANNOT_WRITE", {}, Toast::Length::Long);
            }
        }
    }

private:
    Descriptor lock;
    std::optional<PreferenceFile> preferences;
    bool isFailing = false;
    int framesUntilRetry = 0;
};

std::unique_ptr<SaveFolder> saveFolder;

Settings ChooseSettings(const PlatformOptions& options)
{
    Settings settings;
    try {
        if (!options.settingsFile.empty())
            settings = Settings::Load(options.settingsFile);
        else if (options.useDesktop && Files::Exists(Folders::DefaultSettingsFile()))
            settings = Settings::Load(Folders::DefaultSettingsFile());
    } catch (const SettingsError& error) {
        throw StartError(error.what(), kBadInput);
    }
    if (!options.language.empty()) {
        if (!ParseSystemLanguage(options.language)) {
            throw StartError(fmt::format("--language: \"{}\" is not one of the game's languages", options.language),
                             kBadInput);
        }
        settings.language = options.language;
    }
    return settings;
}

fs::path ChooseDataFolder(const PlatformOptions& options)
{
    if (!options.dataDir.empty())
        return fs::absolute(options.dataDir);
    fs::path folder = options.useDesktop ? Folders::DefaultData() : Folders::Data();
    if (folder.empty())
        throw StartError("There is no home folder to save in: name a folder with --data-dir", kBadInput);
    return folder;
}

} // namespace

void Platform::Start(const PlatformOptions& options)
{
    Settings::Current() = ChooseSettings(options);
    const fs::path folder = ChooseDataFolder(options);
    std::error_code error;
    if (fs::create_directories(folder, error); error) {
        throw StartError(fmt::format("Cannot make the data folder {}: {}", folder.string(), error.message()),
                         kBadInput);
    }
    try {
        saveFolder = std::make_unique<SaveFolder>(folder);
    } catch (const std::runtime_error& reason) {
        throw StartError(fmt::format("Cannot use the data folder {}: {}", folder.string(), reason.what()), kCannotRun);
    }
    Folders::SetData(folder);
    Desktop::SetConnected(options.useDesktop);
}

void Platform::BeginFrame()
{
    Reachability::Poll();
    Device::Poll();
    Http::Poll();
    FtpUploader::Poll();
}

void Platform::EndFrame()
{
    if (saveFolder)
        saveFolder->EndFrame();
}

void Platform::Stop()
{
    Http::CancelAll();
    FtpUploader::CancelAll();
    if (saveFolder) {
        saveFolder->Commit();
        saveFolder.reset();
    }
    Folders::SetData({});
    Desktop::SetConnected(false);
}
