/*
 * Delivers episode bundles by name from the game's own files, from a copy kept on disk or from the
 * network. Initialize sets the base address and must succeed before LoadBundle gives out anything
 * but failed requests. An empty address selects the shipped files; otherwise a kept copy is tried
 * first and a download follows when it does not serve. Each way ends in Request::Finish, so
 * callers watch one kind of object whatever the source.
 */
#include "shell/bundles/AssetBundleManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routine/FreeRoutines.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/HttpRequest.h"
#include "platform/Reachability.h"

#include <fmt/core.h>

namespace {

// A bundle name is a plain file name such as "ep-007".
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

std::optional<std::filesystem::path> CachedPath(std::string_view name)
{
    return Files::Inside(Folders::Data() / AssetBundleManager::kPlatformFolder, name);
}

// Beside each kept bundle lies the address that it was fetched from. Bundles of a new version are published under a
// new address, so a kept copy counts only while the address it came from is the one in use.
std::optional<std::filesystem::path> VersionPath(std::string_view name)
{
    return Files::Inside(Folders::Data() / fmt::format("{}.versions", AssetBundleManager::kPlatformFolder), name);
}

std::string JoinAddress(std::string_view base, std::string_view name)
{
    // A base with or without a final slash gives the same address, which matters because kept
    // copies are matched by comparing addresses as text.
    if (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    return fmt::format("{}/{}", base, name);
}

bool IsKeptFrom(std::string_view name, const std::string& address)
{
    const std::optional<std::filesystem::path> version = VersionPath(name);
    // A missing or unreadable version file gives an empty optional, which equals no address, so
    // the copy does not count.
    return version && Files::Read(*version) == address;
}

} // namespace

float AssetBundleManager::Request::Progress() const
{
    // Requests served from disk are finished without a transfer, so they report 1 from the flag
    // alone.
    return done ? 1.f : transfer.Progress();
}

void AssetBundleManager::Request::Finish(std::shared_ptr<AssetBundle> loaded)
{
    bundle = std::move(loaded);
    // The result is tested after the move into the member; a null bundle is what marks the request
    // as failed.
    failed = !bundle;
    done = true;
}

void AssetBundleManager::Initialize(std::string address, std::function<void(bool succeeded)> onDone)
{
    baseAddress = std::move(address);
    // Each call makes a new Status. A call still waiting from an earlier Initialize holds only a
    // weak pointer to the old one, and once that is gone it ends without calling its onDone.
    status = std::make_shared<Status>(Status{State::Initializing});
    // With no address the game's own files serve; otherwise the address must be one that may be fetched at all.
    const bool usable = baseAddress.empty() || (Http::IsAllowedUrl(JoinAddress(baseAddress, "")) &&
                                                Reachability::Status() != NetStatus::Offline);
    const std::weak_ptr<Status> settling = status;
    FreeRoutines::CallAfter(0.f, [settling, usable, onDone = std::move(onDone)] {
        const std::shared_ptr<Status> settled = settling.lock();
        if (!settled)
            return;
        // The state is set before onDone runs, so the callback can already ask for bundles. The
        // local shared pointer keeps this Status alive even if the callback initializes again.
        settled->state = usable ? State::Initialized : State::Failed;
        if (onDone)
            onDone(usable);
    });
}

std::shared_ptr<const AssetBundleManager::Request> AssetBundleManager::LoadBundle(std::string name)
{
    // Refusals are reported through a finished, failed request, so the caller need not check for
    // null.
    if (!IsInitialized() || !IsPlainName(name)) {
        auto refused = std::make_shared<Request>();
        refused->Finish(nullptr);
        return refused;
    }
    if (baseAddress.empty()) {
        auto shipped = std::make_shared<Request>();
        shipped->Finish(LoadStreamingBundle(name));
        return shipped;
    }
    // The copy must come from the current address, be readable and open as a bundle. If any of
    // these fails, the code falls through to a fresh download.
    if (const std::optional<std::filesystem::path> cached = CachedPath(name);
        cached && IsKeptFrom(name, JoinAddress(baseAddress, name)))
        if (const std::optional<std::string> bytes = Files::Read(*cached))
            if (std::shared_ptr<AssetBundle> bundle = AssetBundle::FromZip(name, *bytes)) {
                auto kept = std::make_shared<Request>();
                kept->Finish(std::move(bundle));
                return kept;
            }
    return Download(name);
}

std::shared_ptr<AssetBundleManager::Request> AssetBundleManager::Download(const std::string& name)
{
    auto request = std::make_shared<Request>();
    // The request holds the transfer, so the handler refers back to it only weakly. If the caller
    // drops the request, the response is ignored and nothing is kept on disk.
    const std::weak_ptr<Request> waiting = request;
    const std::string address = JoinAddress(baseAddress, name);
    request->transfer = Http::Send(
        HttpRequest::Get(address), Http::OnDone::Unowned([waiting, name, address](const HttpResponse& response) {
            const std::shared_ptr<Request> request = waiting.lock();
            if (!request)
                return;
            std::shared_ptr<AssetBundle> bundle;
            if (response.Succeeded())
                bundle = AssetBundle::FromZip(name, response.body);
            // The older copy stays until the new one has checked out; it is replaced by rename.
            const std::optional<std::filesystem::path> cached = CachedPath(name);
            const std::optional<std::filesystem::path> version = VersionPath(name);
            if (bundle && cached && version) {
                // The old address goes first and the new one is written last, only after the
                // bundle itself. If the work stops in between, the copy has no address beside it
                // and is not used, so new bytes never pass under an old address.
                Files::Remove(*version);
                if (!Files::Write(*cached, response.body) || !Files::Write(*version, address))
                    Log::Warning(fmt::format("The episode bundle {} could not be kept", name));
            }
            // The bundle is already in memory, so the request succeeds even when the copy could
            // not be written.
            request->Finish(std::move(bundle));
        }));
    return request;
}

bool AssetBundleManager::IsCached(std::string_view name) const
{
    if (baseAddress.empty() || !IsPlainName(name))
        return false;
    const std::optional<std::filesystem::path> cached = CachedPath(name);
    // The copy is not opened here, so LoadBundle may still download a bundle that this reports as
    // cached.
    return cached && Files::Exists(*cached) && IsKeptFrom(name, JoinAddress(baseAddress, name));
}

void AssetBundleManager::Forget(std::string_view name)
{
    if (!IsPlainName(name))
        return;
    // Both files go, whichever address the copy came from. Bundles already loaded are not
    // affected.
    if (const std::optional<std::filesystem::path> cached = CachedPath(name))
        Files::Remove(*cached);
    if (const std::optional<std::filesystem::path> version = VersionPath(name))
        Files::Remove(*version);
}

bool AssetBundleManager::HasStreamingBundle(std::string_view name)
{
    // The file is read in full to learn whether it exists, so asking costs about as much as
    // reading its bytes for loading.
    return IsPlainName(name) && Resources::ReadFile(fmt::format("{}/{}", kPlatformFolder, name)).has_value();
}

// Null stands for a name that is not plain, a file that is not there and one that does not open as
// a bundle; LoadBundle turns each into a failed request.
std::shared_ptr<AssetBundle> AssetBundleManager::LoadStreamingBundle(std::string_view name)
{
    if (!IsPlainName(name))
        return nullptr;
    const std::optional<std::string> bytes = Resources::ReadFile(fmt::format("{}/{}", kPlatformFolder, name));
    if (!bytes)
        return nullptr;
    return AssetBundle::FromZip(std::string{name}, *bytes);
}
