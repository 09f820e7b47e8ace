/*
 * Gives the packer's steps their means of reading sources, writing outputs, caching slow work,
 * running tools and collecting problems. Outputs and cache entries go through ReplaceFile, which
 * puts a finished file in place by renaming it. Write notes each path in `written`, and
 * RemoveStaleOutputs later deletes the files that are not noted there. Exceptions that leave a
 * step or a job end up in `problems` through Record. One mutex guards the written paths, the names
 * and the problems, while file work and jobs run outside it.
 */
#include "pack/Step.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Gives nothing for a file that is missing or unreadable, which Write and Cached take as a normal
// case. An empty file gives an empty string instead.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream{path, std::ios::binary}.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// Builds share the cache, so the name differs between processes as well as between jobs.
fs::path UniqueNameBeside(fs::path path)
{
    static std::atomic<int> count;
    // += extends the file name and adds no folder, so the result stays in the same directory and
    // can be renamed onto the original.
    return path += fmt::format(".{}-{}.part", getpid(), ++count);
}

// Other processes see either the old file or the whole new one, never a half-written one, because
// the bytes go to a file of their own first.
void ReplaceFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    const fs::path part = UniqueNameBeside(path);
    // The flush makes a full disk show here, before the rename could put a cut-off file in place.
    if (!std::ofstream{part, std::ios::binary}.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error{fmt::format("cannot write {}", path.string())};
    fs::rename(part, path);
}

std::string Digest(std::initializer_list<std::string_view> inputs)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    for (const std::string_view input : inputs) {
        // The size goes in before the bytes to keep the borders between inputs: without it, "ab",
        // "c" and "a", "bc" would give the same digest.
        const std::size_t size = input.size();
        EVP_DigestUpdate(context.get(), &size, sizeof size);
        EVP_DigestUpdate(context.get(), input.data(), size);
    }
    std::array<unsigned char, 32> digest{};
    EVP_DigestFinal_ex(context.get(), digest.data(), nullptr);
    std::string text;
    for (const unsigned char byte : digest)
        text += fmt::format("{:02x}", byte);
    return text;
}

// Owns a folder that exists as long as the object does, also when the work in it throws. It can't
// be copied, since two owners would delete the same folder.
class ScratchFolder final {
public:
    explicit ScratchFolder(const fs::path& beside) : path{UniqueNameBeside(beside)} { fs::create_directories(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        // A destructor must not throw, so a folder that can't be removed stays behind silently.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    const fs::path path;
};

// Returns only when every copy of the pipe's write end is closed, so the caller must close its own
// first.
std::string ReadUntilClosed(int descriptor)
{
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = read(descriptor, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(count));
    return text;
}

} // namespace

// Without a key the line is "file: message"; with one it is like "tables/option.json: MAX_LEVEL:
// is given twice".
PackError::PackError(const fs::path& file, std::string_view key, std::string_view message)
    : std::runtime_error{fmt::format("{}: {}{}{}", file.string(), key, key.empty() ? "" : ": ", message)}
{}

// Made absolute once, so a later change of the working directory does not move them.
Pack::Pack(Path source, Path output, Path cache)
    : source{fs::absolute(source)}, output{fs::absolute(output)}, cache{fs::absolute(cache)}
{}

std::vector<fs::path> Pack::List(const Path& folder, std::string_view extension) const
{
    std::vector<Path> files;
    if (!fs::is_directory(source / folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator{source / folder})
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().lexically_relative(source));
    // Directory iteration has no fixed order; sorting makes each build go through the files alike.
    std::ranges::sort(files);
    return files;
}

std::string Pack::Read(const Path& file) const
{
    auto bytes = ReadFile(source / file);
    if (!bytes)
        throw PackError{file, "", "cannot be read"};
    return std::move(*bytes);
}

nlohmann::ordered_json Pack::ReadJson(const Path& file) const
{
    using Document = nlohmann::ordered_json;
    // One set of keys for each object that is open at this point of the parse, the innermost last.
    // The same key may thus appear in an object and in one nested in it, but not twice in either.
    std::vector<std::set<std::string>> openObjects;
    const auto refuseRepeatedKeys = [&](int, Document::parse_event_t event, Document& value) {
        if (event == Document::parse_event_t::object_start)
            openObjects.emplace_back();
        else if (event == Document::parse_event_t::object_end)
            openObjects.pop_back();
        else if (event == Document::parse_event_t::key && !openObjects.back().insert(value.get<std::string>()).second)
            throw PackError{file, value.get<std::string>(), "the key is repeated"};
        return true;
    };
    try {
        // A PackError from Read or from the callback is not a JSON exception, so it passes the
        // catch below unchanged.
        return Document::parse(Read(file), refuseRepeatedKeys);
    } catch (const Document::exception& error) {
        throw PackError{file, "", error.what()};
    }
}

void Pack::ForEachEntry(const Path& file,
                        const std::function<void(const std::string&, const nlohmann::ordered_json&)>& visit)
{
    // The outer Run turns an unreadable file into a problem, the inner one an entry that fails.
    // Run records the text as it is, so a visit that wants the file and key in it throws
    // PackError.
    Run([&](Pack&) {
        const auto entries = ReadJson(file);
        if (!entries.is_object())
            throw PackError{file, "", "expected one object"};
        for (const auto& entry : entries.items())
            Run([&](Pack&) { visit(entry.key(), entry.value()); });
    });
}

void Pack::Write(const Path& file, std::string_view bytes)
{
    // Normalized so that two spellings of one path count as the same output, and so that
    // RemoveStaleOutputs finds it.
    const Path path = (output / file).lexically_normal();
    // The path is claimed under the lock before anything is written. The bytes can then be written
    // without the lock, as a second claim throws.
    if (const std::scoped_lock lock{mutex}; !written.insert(path).second)
        throw std::runtime_error{fmt::format("another source also gives {}", file.string())};
    if (ReadFile(path) != bytes)
        ReplaceFile(path, bytes);
}

std::string Pack::Cached(std::initializer_list<std::string_view> inputs,
                         const std::function<std::string(const Path&)>& make) const
{
    // The digest is the entry's whole name, so an input left out of the list would bring back an
    // outdated result.
    const Path entry = cache / Digest(inputs);
    if (auto bytes = ReadFile(entry))
        return std::move(*bytes);
    const ScratchFolder scratch{entry};
    // If make throws, nothing is stored and the next build tries again. Two jobs that miss the
    // same entry both run make, and the last rename wins.
    std::string bytes = make(scratch.path);
    ReplaceFile(entry, bytes);
    return bytes;
}

void Pack::ForEach(const std::vector<Path>& files, const std::function<void(const Path&)>& job)
{
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // Each thread takes the next free index, so a slow file holds up one thread and not a
        // fixed share of the list.
        for (std::size_t index = next++; index < files.size(); index = next++) {
            try {
                job(files[index]);
            } catch (const PackError& error) {
                // A PackError names its file already; the other exceptions get it from Fail.
                Record(error.what());
            } catch (const std::exception& error) {
                Fail(files[index], "", error.what());
            }
        }
    };
    std::vector<std::jthread> workers;
    // The calling thread works too and counts as one: 8 hardware threads and 3 files give 2
    // workers. If the number of threads is unknown it is 0, and the caller does everything.
    while (workers.size() + 1 < std::min<std::size_t>(std::thread::hardware_concurrency(), files.size()))
        workers.emplace_back(work);
    // The workers are joined when `workers` is destroyed, before `work` and `next`, which they
    // use, so all jobs have ended on return.
    work();
}

std::string Pack::RunTool(const std::vector<std::string>& arguments)
{
    // The spawn call wants writable char pointers with a null pointer at the end, hence the copies
    // and the one extra element.
    std::vector<std::string> texts = arguments;
    std::vector<char*> pointers(texts.size() + 1, nullptr);
    std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
    const std::string& tool = arguments.at(0);

    std::array<int, 2> ends{};
    // Close-on-exec keeps the pipe out of programs that parallel jobs start meanwhile; one that
    // held the write end would delay the end of the reading. The copies made by dup2 stay open in
    // the child.
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::runtime_error{fmt::format("cannot run {}: {}", tool, std::strerror(errno))};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, tool.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    // Read before waiting: a child that fills the pipe blocks until someone empties it, and would
    // never end.
    std::string printed = ReadUntilClosed(ends[0]);
    close(ends[0]);

    // Checked only now, so that both ends of the pipe are closed on this path too.
    if (error != 0)
        throw std::runtime_error{fmt::format("cannot run {}: {}", tool, std::strerror(error))};
    // The raw status is 0 only for a normal exit with code 0, so death by a signal counts as
    // failure as well.
    if (int status = 0; waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error{fmt::format("{} failed: {}", tool, printed)};
    return printed;
}

bool Pack::Define(NameKind kind, const std::string& name)
{
    const std::scoped_lock lock{mutex};
    return names[kind].insert(name).second;
}

bool Pack::IsDefined(NameKind kind, const std::string& name) const
{
    const std::scoped_lock lock{mutex};
    // Looked up with find, because operator[] would add the kind and is not available on a const
    // map.
    const auto found = names.find(kind);
    return found != names.end() && found->second.contains(name);
}

void Pack::Fail(const Path& file, std::string_view key, std::string_view message)
{
    Record(PackError{file, key, message}.what());
}

std::vector<std::string> Pack::Problems() const
{
    const std::scoped_lock lock{mutex};
    return {problems.begin(), problems.end()};
}

void Pack::Run(const std::function<void(Pack&)>& step)
{
    try {
        step(*this);
    } catch (const std::exception& error) {
        Record(error.what());
    }
}

// Reads `written` without the lock, so it must run when no job writes any more. It must also
// follow the steps whose outputs are to stay.
void Pack::RemoveStaleOutputs()
{
    fs::create_directories(output);
    // Listed in full first, since the loop below deletes entries that a running iterator might
    // still visit.
    std::vector<Path> entries{fs::recursive_directory_iterator{output}, fs::recursive_directory_iterator{}};
    // Backwards, so that a folder comes after its files and goes when they have gone.
    std::ranges::reverse(entries);
    for (const Path& entry : entries)
        if (fs::is_directory(entry) ? fs::is_empty(entry) : !written.contains(entry.lexically_normal()))
            fs::remove(entry);
}

void Pack::Record(std::string problem)
{
    const std::scoped_lock lock{mutex};
    // A set, so a problem that is found twice is shown once.
    problems.insert(std::move(problem));
}
