// Feeds arbitrary bytes to the store of the player's state. An input that starts with "D" is the rest taken as the
// save file itself: opening it must load it or set it aside and begin afresh, never fail, and what it then holds must
// survive a commit and a reopening. Any other input is lines of "key=value" for the plain store and, after a line
// "--", for the enciphered one: what was set must read back the same after a commit and a reopening.

#include "FuzzRequire.h"
#include "platform/PreferenceFile.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

const fs::path& Folder()
{
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / fmt::format("plumvista-fuzz-stored-{}", getpid());
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

PreferenceFile Open()
{
    return {Folder() / "preferences.db", std::string{Settings::kDefaultTableKey}};
}

void Empty()
{
    fs::remove_all(Folder());
    fs::create_directories(Folder());
}

std::vector<std::string_view> Lines(std::string_view input)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void RequireSame(const Preferences& store, const Values& values)
{
    for (const auto& [key, value] : values) {
        Require(store.HasKey(key) && store.GetString(key, "absent") == value, "a value reads back as it was set");
    }
}

void CheckFile(std::string_view bytes)
{
    Empty();
    std::ofstream{Folder() / "preferences.db", std::ios::binary}.write(bytes.data(),
                                                                       static_cast<std::streamsize>(bytes.size()));
    Preferences::Plain().DeleteAll();
    Preferences::Obscured().DeleteAll();
    {
        PreferenceFile file = Open();
        Preferences::Plain().SetString("after the load", "kept");
        file.Commit();
    }
    PreferenceFile reopened = Open();
    Require(!reopened.SetAsideAs(), "a save that was written can be read");
    Require(Preferences::Plain().GetString("after the load") == "kept", "a commit is kept");
}

void CheckValues(std::string_view input)
{
    Empty();
    Values plain;
    Values obscured;
    Values* into = &plain;
    for (const std::string_view line : Lines(input)) {
        if (line == "--") {
            into = &obscured;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            (*into)[std::string{line.substr(0, equals)}] = line.substr(equals + 1);
    }
    {
        PreferenceFile file = Open();
        for (const auto& [key, value] : plain)
            Preferences::Plain().SetString(key, value);
        for (const auto& [key, value] : obscured)
            Preferences::Obscured().SetString(key, value);
        RequireSame(Preferences::Plain(), plain);
        RequireSame(Preferences::Obscured(), obscured);
        file.Commit();
    }
    Preferences::Plain().DeleteAll();
    Preferences::Obscured().DeleteAll();
    const PreferenceFile reopened = Open();
    Require(!reopened.SetAsideAs(), "a save that was written can be read");
    RequireSame(Preferences::Plain(), plain);
    RequireSame(Preferences::Obscured(), obscured);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input{reinterpret_cast<const char*>(data), size};
    if (input.starts_with('D'))
        CheckFile(input.substr(1));
    else
        CheckValues(input);
    return 0;
}
