/*
 * Packs the matching files of a folder into one compressed stream and unpacks such a stream into a
 * folder. Packing appends record after record to a string in memory and compresses it at the end;
 * unpacking walks a view over the decompressed bytes, one record at a time. The byte helpers fix
 * the layout for both directions, so a change to one side needs the same change to the other.
 */
#include "platform/Files.h"
#include "platform/Gzip.h"
#include "platform/Utf8.h"
#include "shell/Utils.h"

#include <limits>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kUnitBytes = 2;
constexpr std::size_t kLongest = std::numeric_limits<std::int32_t>::max();

// Writes the lowest byte first whatever the machine's own order: 258 in four bytes is 2, 1, 0, 0.
void AppendNumber(std::string& stream, std::size_t number, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        stream += static_cast<char>(number >> (8 * i));
}

std::size_t NumberOf(std::string_view bytes)
{
    std::size_t number = 0;
    // The cast to unsigned char matters: a plain char may be negative, and its sign would spread
    // over the higher bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        number |= std::size_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return number;
}

// A length and then that many items; nothing when the length is negative or the stream too short for it.
std::optional<std::string_view> TakeCounted(std::string_view& stream, std::size_t itemBytes)
{
    if (stream.size() < kLengthBytes)
        return std::nullopt;
    const std::size_t count = NumberOf(stream.substr(0, kLengthBytes));
    stream.remove_prefix(kLengthBytes);
    // Dividing the remaining size avoids a product that could overflow. By now the length is
    // already off the stream, so a caller that must keep its place after a failure passes a copy.
    if (count > kLongest || count > stream.size() / itemBytes)
        return std::nullopt;
    const std::string_view items = stream.substr(0, count * itemBytes);
    stream.remove_prefix(items.size());
    return items;
}

std::optional<fs::path> TargetOf(const fs::path& folder, std::string_view pathBytes)
{
    std::u16string units;
    for (; !pathBytes.empty(); pathBytes.remove_prefix(kUnitBytes))
        units += static_cast<char16_t>(NumberOf(pathBytes.substr(0, kUnitBytes)));
    return Files::Inside(folder, Utf8::FromUtf16(units).value_or(""));
}

} // namespace

bool Utils::CompressDirectory(const fs::path& sInDir, const fs::path& sOutFile)
{
    std::vector<std::string> names;
    try {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator{sInDir})
            if (entry.is_regular_file() && entry.path().string().ends_with(".vBugSlice"))
                names.push_back(entry.path().lexically_relative(sInDir).string());
    } catch (const fs::filesystem_error&) {
        return false;
    }
    // A folder is listed in no fixed order; sorting gives the same files the same order of
    // records.
    std::ranges::sort(names);

    std::string stream;
    for (const std::string& name : names)
        if (!CompressFile(sInDir, name, stream))
            return false;
    return Files::Write(sOutFile, Gzip::Compress(stream));
}

bool Utils::CompressFile(const fs::path& sDir, std::string_view sRelativePath, std::string& stream)
{
    const std::optional<std::u16string> units = Utf8::ToUtf16(sRelativePath);
    const std::optional<std::string> contents = Files::Read(sDir / sRelativePath);
    // The checks come before the first append, so a refused file adds no partial record to the
    // stream.
    if (!units || !contents || contents->size() > kLongest)
        return false;
    // The count is in UTF-16 units, not bytes: "a.vBugSlice" is stored as 11 and followed by 22
    // bytes.
    AppendNumber(stream, units->size(), kLengthBytes);
    for (const char16_t unit : *units)
        AppendNumber(stream, unit, kUnitBytes);
    AppendNumber(stream, contents->size(), kLengthBytes);
    stream += *contents;
    return true;
}

bool Utils::DecompressToDirectory(const fs::path& sCompressedFile, const fs::path& sDir)
{
    const std::optional<std::string> records = Gzip::Decompress(Files::Read(sCompressedFile).value_or(""));
    if (!records)
        return false;
    // The view points into records, which must outlive the loop. Up to three bytes left at the end
    // are ignored. Files written before a bad record stay on disk.
    for (std::string_view stream = *records; stream.size() >= kLengthBytes;)
        if (!DecompressFile(sDir, stream))
            return false;
    return true;
}

bool Utils::DecompressFile(const fs::path& sDir, std::string_view& stream)
{
    // Reading goes on in a copy, and the caller's view moves on only after the file has been
    // written.
    std::string_view rest = stream;
    const std::optional<std::string_view> pathBytes = TakeCounted(rest, kUnitBytes);
    const std::optional<std::string_view> contents = TakeCounted(rest, 1);
    if (!pathBytes || !contents)
        return false;
    const std::optional<fs::path> target = TargetOf(sDir, *pathBytes);
    if (!target || !Files::Write(*target, *contents))
        return false;
    stream = rest;
    return true;
}
