#pragma once

#include "platform/Http.h"
#include "shell/bundles/AssetBundle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Fetches episode bundles for the title and the decoration game. Against a base address it downloads
// "<base>/<name>" and keeps each download in the data folder, so that a bundle is fetched once per install and
// address (a new version of the bundles comes under a new base address, and replaces the kept copies); with no
// base address it serves the bundles shipped in the game's own files. Initialisation settles, on a later frame,
// whether the base address can be used at all; a loader whose initialisation failed is not initialised, and can be
// initialised again.
class AssetBundleManager final {
public:
    // The folder of the shipped bundles, under the game's resources, and of the downloaded ones, under the data folder.
    static constexpr std::string_view kPlatformFolder = "Android";

    // A bundle on its way: poll it once a frame until it is done; after that `Bundle` is set unless it failed.
    class Request final {
    public:
        bool IsDone() const { return done; }
        bool IsFailed() const { return failed; }
        // 0..1.
        float Progress() const;
        const std::shared_ptr<AssetBundle>& Bundle() const { return bundle; }

    private:
        friend class AssetBundleManager;

        void Finish(std::shared_ptr<AssetBundle> loaded);

        HttpTransfer transfer;
        std::shared_ptr<AssetBundle> bundle;
        bool done = false;
        bool failed = false;
    };

    // `onDone` runs once the initialisation has settled, with whether it succeeded.
    void Initialize(std::string baseAddress, std::function<void(bool succeeded)> onDone);
    bool IsInitialized() const { return status->state == State::Initialized; }
    bool IsInitializeFailed() const { return status->state == State::Failed; }
    const std::string& BaseAddress() const { return baseAddress; }

    // Fails at once when the loader is not initialised or the name is not a plain file name.
    std::shared_ptr<const Request> LoadBundle(std::string name);

    // Whether the loader keeps a download of the bundle from its base address.
    bool IsCached(std::string_view name) const;
    // Drops the kept download of a bundle that proved broken, so that the next request fetches it again.
    void Forget(std::string_view name);

    // Reads a shipped bundle at once; empty when the file is missing or unreadable.
    static std::shared_ptr<AssetBundle> LoadStreamingBundle(std::string_view name);
    // Whether the game's files have the bundle at all, readable or not.
    static bool HasStreamingBundle(std::string_view name);

private:
    enum class State { None, Initializing, Initialized, Failed };
    // Shared with a settling initialisation, which a newer one or the loader's end leaves without effect.
    struct Status {
        State state = State::None;
    };

    std::shared_ptr<Request> Download(const std::string& name);

    std::string baseAddress;
    std::shared_ptr<Status> status = std::make_shared<Status>();
};
