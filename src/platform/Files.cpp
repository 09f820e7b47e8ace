/*
 * Reads, replaces and removes whole files, reporting failure through return values. Write fills a
 * draft beside the target and gives it the real name once its bytes are synced, so a reader finds
 * either the old content or the new. Inside does not touch the disk: it judges a name by its text
 * before the caller opens the result.
 */
#include "platform/Files.h"

#include "platform/Descriptor.h"

#include <fcntl.h>

#include <array>
#include <cerrno>

namespace fs = std::filesystem;

namespace {

bool WriteAndSync(const fs::path& file, std::string_view bytes)
{
    const Descriptor output{open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (!output.IsOpen())
        return false;
    while (!bytes.empty()) {
        // write may take fewer bytes than offered, so the view shrinks by what was taken and the
        // rest is offered again. EINTR means that nothing was taken, and the same bytes are
        // retried.
        const ssize_t written = write(output.Number(), bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return false;
    }
    return fsync(output.Number()) == 0;
}

// A rename survives a power cut only once its folder has been synced.
void SyncFolder(const fs::path& folder)
{
    const Descriptor descriptor{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (descriptor.IsOpen())
        fsync(descriptor.Number());
}

} // namespace

bool Files::Exists(const fs::path& file)
{
    std::error_code error;
    return fs::exists(file, error);
}

std::optional<std::string> Files::Read(const fs::path& file)
{
    const Descriptor input{open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!input.IsOpen())
        return std::nullopt;
    std::string bytes;
    std::array<char, 16384> chunk{};
    // Zero is the end of the file and stops the loop, while -1 counts as true and reaches the
    // errno test. An empty file therefore gives an empty string, not nullopt.
    while (const ssize_t count = read(input.Number(), chunk.data(), chunk.size()))
        if (count > 0)
            bytes.append(chunk.data(), static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return std::nullopt;
    return bytes;
}

bool Files::Write(const fs::path& file, std::string_view bytes)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The process id keeps two processes from sharing a draft: process 42 writes "a.json" as
    // "a.json.42.part". Being in the target's folder keeps the rename within one directory.
    const fs::path draft = file.string() + "." + std::to_string(getpid()) + ".part";
    std::error_code error;
    fs::create_directories(folder, error);
    if (!WriteAndSync(draft, bytes) || rename(draft.c_str(), file.c_str()) != 0) {
        Remove(draft);
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool Files::Remove(const fs::path& file)
{
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

std::optional<fs::path> Files::Inside(const fs::path& folder, std::string_view name)
{
    // Normalising first lets "a/../b" pass as "b", while "a/../../b" becomes "../b" and is
    // refused. The has_filename test must come before the look at begin(), because an empty path
    // has no first part.
    const fs::path relative = fs::path{name}.lexically_normal();
    if (name.find('\0') != std::string_view::npos || relative.is_absolute() || !relative.has_filename() ||
        relative == "." || *relative.begin() == "..") {
        return std::nullopt;
    }
    return folder / relative;
}
