/*
 * Decides where saves, caches and settings live. Data answers with the folder given to SetData, or
 * else with a temporary one that is made on first need and removed at exit by the process that
 * made it. The Default functions merely work out paths from the environment; they neither create
 * folders nor call SetData.
 */
#include "platform/Folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path dataFolder;

struct TemporaryFolder {
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "plumvista-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "No temporary folder can be made");
        path = pattern;
    }

    ~TemporaryFolder()
    {
        // A forked child must not take the folder away from its parent.
        if (getpid() == maker) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    }

    fs::path path;
    // A forked child inherits this value but has another getpid(), which is how the destructor
    // tells them apart.
    pid_t maker = getpid();
};

fs::path XdgPath(const char* variable, const char* belowHome, const char* name)
{
    // The XDG rules say that a relative path is to be ignored.
    if (const char* folder = std::getenv(variable); folder && *folder == '/')
        return fs::path{folder} / name;
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path{home} / belowHome / name : fs::path{};
}

} // namespace

const fs::path& Folders::Data()
{
    if (!dataFolder.empty())
        return dataFolder;
    // Being local, it is not created as long as SetData has named a folder before the first call.
    static const TemporaryFolder temporary;
    return temporary.path;
}

void Folders::SetData(fs::path folder)
{
    dataFolder = std::move(folder);
}

fs::path Folders::DefaultData()
{
    return XdgPath("XDG_DATA_HOME", ".local/share", "plumvista");
}

fs::path Folders::DefaultSettingsFile()
{
    return XdgPath("XDG_CONFIG_HOME", ".config", "plumvista/settings.json");
}

fs::path Folders::DefaultToolData()
{
    const fs::path data = DefaultData();
    // Without this test an empty path joined with "tools" would become a relative folder in the
    // working directory.
    return data.empty() ? fs::path{} : data / "tools";
}
