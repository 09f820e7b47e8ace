#include "playerdata/tables/LocalDataManager.h"

#include "engine/resources/Resources.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "playerdata/packets/PacketJson.h"
#include "playerdata/packets/TablePackets.h"
#include "playerdata/tables/DataEncryption.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace {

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

// Deciphered text that is not JSON is as damaged as text that does not decipher.
std::optional<std::string> Decipher(std::string_view enciphered)
{
    std::optional<std::string> text = velmora::DataEncryption::DecryptString(enciphered);
    if (text && !nlohmann::json::accept(*text))
        text.reset();
    return text;
}

std::string ReadCache(std::string_view fileName)
{
    const std::filesystem::path file = LocalDataManager::TableFolder() / fileName;
    if (!Files::Exists(file))
        return {};
    const std::optional<std::string> bytes = Files::Read(file);
    const std::optional<std::string> text = bytes ? Decipher(*bytes) : std::nullopt;
    if (!text) {
        Files::Remove(file);
        return {};
    }
    return *text;
}

std::string ReadDefaultCopy(std::string_view fileName)
{
    const std::optional<std::string> bytes =
        Resources::ReadText("Table/" + LocalDataManager::RemoveFileNameExtension(fileName));
    return bytes ? Decipher(*bytes).value_or("") : "";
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
    std::string text = ReadCache(fileName);
    if (text.empty() && !onlyPersistentPath)
        text = ReadDefaultCopy(fileName);
    return text;
}

void LocalDataManager::SaveFile(bool /*isResourcesFolder*/, std::string_view fileName, std::string_view jsonData)
{
    if (fileName.empty() || jsonData.empty())
        return;
    if (const std::optional<std::filesystem::path> file = Files::Inside(TableFolder(), fileName))
        Files::Write(*file, velmora::DataEncryption::EncryptString(jsonData));
}

std::optional<ResPacketCheckTableVersion> LocalDataManager::GetTableVersion()
{
    const std::string text = GetFileContents(FILE_NAME_TABLE_VERSION, false);
    if (text.empty())
        return std::nullopt;
    ResPacketCheckTableVersion record;
    PacketJson::FromJson(nlohmann::json::parse(text, nullptr, false), record, false);
    return record;
}

void LocalDataManager::SaveTableVersion(ResPacketCheckTableVersion res)
{
    if (!res.data || res.data->spec_data_version.empty())
        return;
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
    return !fileName.empty() && Files::Exists(TableFolder() / fileName);
}

std::string LocalDataManager::RemoveFileNameExtension(std::string_view fileName)
{
    if (fileName.size() < 5)
        return {};
    return std::string{fileName.substr(0, fileName.size() - 4)};
}
