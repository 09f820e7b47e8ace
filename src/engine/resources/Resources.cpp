/*
 * Reads whole files below one root folder into strings, answering nullopt for a path that cannot
 * be opened. The root is worked out on first use, and each read takes its current value.
 */
#include "engine/resources/Resources.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string& RootFolder()
{
    static std::string root = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    return root;
}

} // namespace

const std::string& Resources::Root()
{
    return RootFolder();
}

void Resources::SetRoot(std::string folder)
{
    RootFolder() = std::move(folder);
}

std::optional<std::string> Resources::ReadFile(std::string_view path)
{
    const std::string fullPath = fmt::format("{}/{}", Root(), path);
    const std::ifstream file{fullPath, std::ios::binary};
    // A directory can open as a stream on Linux, so it needs a test of its own.
    if (!file || std::filesystem::is_directory(fullPath))
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::optional<std::string> Resources::ReadText(std::string_view path)
{
    return ReadFile(fmt::format("resources/{}", path));
}
