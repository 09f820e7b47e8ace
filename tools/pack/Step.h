#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What is wrong with one source file. A step throws it to give up on that file; `key` may be empty.
class PackError final : public std::runtime_error {
public:
    PackError(const std::filesystem::path& file, std::string_view key, std::string_view message);
};

// What a step defines and a template may refer to.
enum class NameKind { Sprite, Clip, MusicSet, Text };

// One run of the packer, as its steps see it: sources to read, outputs to write and a list of problems.
// A step is a function `void(Pack&)`, listed in Steps.cpp. It runs in every build and writes all of its outputs
// each time, so slow work belongs inside Cached. Relative paths are below the source folder when read and below the
// output folder when written. Every operation may be called from parallel jobs.
class Pack final {
public:
    using Path = std::filesystem::path;

    Pack(Path source, Path output, Path cache);

    const Path& Source() const { return source; }
    const Path& Output() const { return output; }

    // The files at any depth below a source folder with an extension (".svg"), sorted and relative to Source().
    std::vector<Path> List(const Path& folder, std::string_view extension) const;
    // These throw PackError. A key that an object repeats is an error too.
    std::string Read(const Path& file) const;
    nlohmann::ordered_json ReadJson(const Path& file) const;
    // Visits the entries of a file that holds one JSON object. An exception ends the visit of its own entry only.
    void ForEachEntry(const Path& file,
                      const std::function<void(const std::string& key, const nlohmann::ordered_json& value)>& visit);

    // Leaves an equal file untouched. Whatever no step wrote is removed from the output folder after the run.
    void Write(const Path& file, std::string_view bytes);

    // The bytes that `make` gave for these inputs, in this or any earlier build. The inputs are everything that the
    // result depends on: contents of files, and a text such as "clip 1" to change along with the recipe.
    // `make` gets an empty folder for its intermediate files, and throws when it fails.
    std::string Cached(std::initializer_list<std::string_view> inputs,
                       const std::function<std::string(const Path& scratch)>& make) const;

    // Runs a job for each file, several at a time. An exception ends its own job only, as a problem of that file.
    void ForEach(const std::vector<Path>& files, const std::function<void(const Path& file)>& job);

    // Runs a program found on the PATH, without a shell, and gives what it printed on both streams.
    // Throws std::runtime_error with that text unless it ends with status 0.
    static std::string RunTool(const std::vector<std::string>& arguments);

    // False when the name was defined before.
    bool Define(NameKind kind, const std::string& name);
    bool IsDefined(NameKind kind, const std::string& name) const;

    // Records a problem and goes on, so that one build shows them all. Any problem fails the build.
    void Fail(const Path& file, std::string_view key, std::string_view message);
    // Sorted lines of the form "file: key: message".
    std::vector<std::string> Problems() const;

    // Runs a step; an exception that leaves it becomes a problem.
    void Run(const std::function<void(Pack&)>& step);
    void RemoveStaleOutputs();

private:
    void Record(std::string problem);

    Path source;
    Path output;
    Path cache;

    mutable std::mutex mutex;
    std::set<Path> written;
    std::set<std::string> problems;
    std::map<NameKind, std::set<std::string>> names;
};
