#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A new, empty folder that is removed, with all that it holds, when this dies.
class TemporaryFolder final {
public:
    TemporaryFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "plumvista-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("No temporary folder can be made");
        path = pattern;
    }

    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
