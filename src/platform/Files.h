#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file access that never throws and never leaves half a file behind.
class Files final {
public:
    static bool Exists(const std::filesystem::path& file);
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Creates missing folders, writes beside the target, syncs and renames. On failure the old file is untouched.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
    // True when the file is gone, or never was there.
    static bool Remove(const std::filesystem::path& file);

    // Joins a folder and a name that came from outside; nothing when the name is empty or absolute or would leave it.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view name);
};
