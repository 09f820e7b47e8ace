/*
 * Reads a zip held in memory into a map from entry name to contents. Loading is all or nothing:
 * one bad name, unreadable entry or excess size gives a null pointer instead of a partly filled
 * bundle. Once loaded, the bundle owns its contents and needs neither the archive nor the caller's
 * bytes.
 */
#include "shell/bundles/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>

namespace {

// A bundle holds a room's pictures and layout; anything larger is not one of ours.
constexpr std::uint64_t kLargestBundleBytes = 256ull << 20;

// An entry is named by a relative path that stays inside the bundle; anything else is not one of ours.
bool IsInsideName(std::string_view name)
{
    // The name must not be empty, as front() is undefined then; the caller skips empty names
    // first. Refusing the colon rules out drive letters.
    if (name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Each part between slashes of either kind is compared whole, so "a/../b" is refused while
    // "a..b" passes.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Discarding closes the archive without writing any change back.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size)
{
    const std::unique_ptr<zip_file_t, EntryCloser> entry{zip_fopen_index(archive, index, 0)};
    if (!entry)
        return std::nullopt;
    std::string bytes(size, '\0');
    zip_uint64_t read = 0;
    // One call may deliver less than was asked for, so reading goes on until the stated size is
    // reached. An entry that ends sooner counts as unreadable.
    while (read < size) {
        const zip_int64_t got = zip_fread(entry.get(), bytes.data() + read, size - read);
        if (got <= 0)
            return std::nullopt;
        read += static_cast<zip_uint64_t>(got);
    }
    return bytes;
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromZip(std::string name, std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. The bytes are not copied, so they must last until
    // the archive is closed, which happens before this function returns.
    zip_source_t* const source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return nullptr;
    zip_error_init(&error);
    const std::unique_ptr<zip_t, ArchiveCloser> archive{zip_open_from_source(source, ZIP_RDONLY, &error)};
    zip_error_fini(&error);
    if (!archive) {
        // An opened archive takes over the source and frees it on closing; only after a failed
        // opening is it still ours to free.
        zip_source_free(source);
        return nullptr;
    }

    auto bundle = std::make_shared<AssetBundle>();
    bundle->name = std::move(name);
    std::uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return nullptr;
        const std::string_view entryName{stat.name};
        if (entryName.empty())
            continue;
        if (!IsInsideName(entryName))
            return nullptr;
        if (entryName.back() == '/')
            continue;
        // The stated size is added up before the entry is read, so the limit applies before memory
        // is set aside. Entries of 200 and 100 MiB fail at the second one.
        total += stat.size;
        if (total > kLargestBundleBytes)
            return nullptr;
        std::optional<std::string> content = ReadEntry(archive.get(), index, stat.size);
        if (!content)
            return nullptr;
        // If a name occurs twice, the later entry replaces the earlier, though both count towards
        // the total.
        bundle->entries.insert_or_assign(std::string{entryName}, std::move(*content));
    }
    return bundle;
}

bool AssetBundle::Contains(std::string_view entry) const
{
    return entries.contains(entry);
}

std::optional<std::string> AssetBundle::Read(std::string_view entry) const
{
    if (const auto found = entries.find(entry); found != entries.end())
        return found->second;
    return std::nullopt;
}
