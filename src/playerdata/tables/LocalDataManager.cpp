/*
 * Reads and writes the table cache. A read tries the cached file first, deciphers it and checks
 * the shape of its JSON, then turns to the copy among the resources when that gives nothing; a
 * write enciphers the text and replaces the file. Nothing is kept in memory, so a repeated read
 * goes back to the disk. An empty string stands for "no table", whether the file was missing or
 * damaged.
 */
#include "playerdata/tables/LocalDataManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "playerdata/packets/PacketJson.h"
#include "playerdata/packets/TablePackets.h"
#include "playerdata/tables/DataEncryption.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Server table names and their cache files. The version record is not listed, so TableFileName and
// ExistLocalTableFile do not know it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTableFiles{{
    {"option", LocalDataManager::FILE_NAME_TABLE_OPTION},
    {"game", LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA},
    {"game_map", LocalDataManager::FILE_NAME_TABLE_MAP_DATA},
    {"episode", LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA},
    {"event_episode", LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA},
    {"dialog", LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA},
    {"game_b", LocalDataManager::FILE_NAME_TABLE_LEVEL_TYPE_B_DATA},
    {"game_map_b", LocalDataManager::FILE_NAME_TABLE_TYPE_B_MAP_DATA},
}};

// The version record is one object; every other file holds the rows of a table. Text of another shape would give
// no rows, and the cache would keep the shipped copy out for ever: it is as damaged as text that does not decipher.
bool HasItsShape(std::string_view fileName, const nlohmann::json& table)
{
    if (fileName == LocalDataManager::FILE_NAME_TABLE_VERSION)
        return table.is_object();
    // One object among the elements is enough: "[]" and "[1, 2]" fail, "[{"id": 1}]" passes.
    return table.is_array() && std::ranges::any_of(table, &nlohmann::json::is_object);
}

std::optional<std::string> Checked(std::string_view fileName, std::optional<std::string> text)
{
    // With exceptions off, text that does not parse becomes a discarded value, which is neither
    // object nor array and so fails the shape check too.
    if (text && !HasItsShape(fileName, nlohmann::json::parse(*text, nullptr, false)))
        text.reset();
    return text;
}

std::string ReadCache(std::string_view fileName)
{
    const std::filesystem::path file = LocalDataManager::TableFolder() / fileName;
    if (!Files::Exists(file))
        return {};
    const std::optional<std::string> bytes = Files::Read(file);
    const std::optional<std::string> text =
        bytes ? Checked(fileName, velmora::DataEncryption::DecryptString(*bytes)) : std::nullopt;
    // A failed read, a failed deciphering and a wrong shape all end here as no text. With the file
    // gone, ExistLocalTableFile answers false for the table.
    if (!text) {
        Log::Warning(fmt::format("The cached table {} cannot be read, and has been removed", fileName));
        Files::Remove(file);
        return {};
    }
    return *text;
}

std::string ReadDefaultCopy(std::string_view fileName)
{
    const std::string name = LocalDataManager::RemoveFileNameExtension(fileName);
    // "Option.txt" is looked up as "Table/Option".
    const std::optional<std::string> bytes = Resources::ReadText("Table/" + name);
    if (!bytes)
        return {};
    // Shipped copies go through their own deciphering call, not the one for cache files.
    std::optional<std::string> text = Checked(fileName, velmora::DataEncryption::DecryptShippedString(*bytes));
    if (!text)
        Log::Warning(fmt::format("The table {} that ships with the game cannot be read", name));
    return std::move(text).value_or("");
}

} // namespace

std::filesystem::path LocalDataManager::TableFolder()
{
    return Folders::Data() / "table";
}

std::string LocalDataManager::GetFileContents(std::string_view fileName, bool onlyPersistentPath)
{
    // A name from outside could only ever be one of ours, but it must never leave the folder.
    if (!Files::Inside(TableFolder(), fileName))
        return {};
    // ReadCache joins the name to the folder unchecked, so the test above must come first.
    std::string text = ReadCache(fileName);
    if (text.empty() && !onlyPersistentPath)
        text = ReadDefaultCopy(fileName);
    return text;
}

void LocalDataManager::SaveFile(bool /*isResourcesFolder*/, std::string_view fileName, std::string_view jsonData)
{
    if (fileName.empty() || jsonData.empty())
        return;
    // The text is not checked here: "[]" would be written, and the next ReadCache would delete the
    // file.
    if (const std::optional<std::filesystem::path> file = Files::Inside(TableFolder(), fileName))
        Files::Write(*file, velmora::DataEncryption::EncryptString(jsonData));
}

std::optional<ResPacketCheckTableVersion> LocalDataManager::GetTableVersion()
{
    const std::string text = GetFileContents(FILE_NAME_TABLE_VERSION, false);
    if (text.empty())
        return std::nullopt;
    ResPacketCheckTableVersion record;
    // GetFileContents has already parsed this text and found an object, so the parse cannot fail
    // here.
    PacketJson::FromJson(nlohmann::json::parse(text, nullptr, false), record, false);
    return record;
}

void LocalDataManager::SaveTableVersion(ResPacketCheckTableVersion res)
{
    if (!res.data || res.data->spec_data_version.empty())
        return;
    // res is a copy, so the caller keeps its originalJson.
    res.originalJson.clear();
    SaveFile(false, FILE_NAME_TABLE_VERSION, PacketJson::Write(res));
}

std::string_view LocalDataManager::TableFileName(std::string_view tableName)
{
    const auto* found =
        std::ranges::find(kTableFiles, tableName, &std::pair<std::string_view, std::string_view>::first);
    return found == kTableFiles.end() ? std::string_view{} : found->second;
}

bool LocalDataManager::ExistLocalTableFile(std::string_view tableName)
{
    const std::string_view fileName = TableFileName(tableName);
    // An empty name would leave the path of the folder itself, which may well exist.
    return !fileName.empty() && Files::Exists(TableFolder() / fileName);
}

std::string LocalDataManager::RemoveFileNameExtension(std::string_view fileName)
{
    if (fileName.size() < 5)
        return {};
    // "Option.txt" has ten characters and keeps six, "Option"; the cut goes by length, not by the
    // dot.
    return std::string{fileName.substr(0, fileName.size() - 4)};
}
