#pragma once

#include "playerdata/packets/TablePackets.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The server tables as enciphered JSON files in the folder "table" of the data folder, so that a run starts with the
// last tables it knew before any server contact, or without one. What the cache lacks comes from the default copies
// among the built-in resources, "Table/" and the file name without ".txt". A static store.
class LocalDataManager final {
public:
    static constexpr std::string_view FILE_NAME_TABLE_VERSION = "TableVersion.txt";
    static constexpr std::string_view FILE_NAME_TABLE_OPTION = "Option.txt";
    static constexpr std::string_view FILE_NAME_TABLE_LEVEL_DATA = "LevelData.txt";
    static constexpr std::string_view FILE_NAME_TABLE_MAP_DATA = "MapData.txt";
    static constexpr std::string_view FILE_NAME_TABLE_EPISODE_DATA = "EpisodeData.txt";
    static constexpr std::string_view FILE_NAME_TABLE_EVENT_EPISODE_DATA = "EventEpisodeData.txt";
    static constexpr std::string_view FILE_NAME_TABLE_DIALOG_DATA = "DialogData.txt";
    static constexpr std::string_view FILE_NAME_TABLE_LEVEL_TYPE_B_DATA = "LevelDataB.txt";
    static constexpr std::string_view FILE_NAME_TABLE_TYPE_B_MAP_DATA = "MapDataB.txt";

    // The deciphered JSON text of a table; "" when neither the cache nor the default copy gives one. A cache file that
    // cannot be read, deciphered or parsed, or that holds no rows (the version record: no object), is deleted, and
    // logged by name as a default copy that cannot be read is. With onlyPersistentPath the default copy is not
    // consulted.
    static std::string GetFileContents(std::string_view fileName, bool onlyPersistentPath);
    // Enciphers the text into the cache. Nothing for an empty text or name. The file is written beside the old one
    // and renamed over it, so that a failure keeps the old one. The default copies are made by the packer, so
    // isResourcesFolder changes nothing.
    static void SaveFile(bool isResourcesFolder, std::string_view fileName, std::string_view jsonData);

    // The version reply stored by the last table load; nothing when there is none.
    static std::optional<ResPacketCheckTableVersion> GetTableVersion();
    // Only a record with at least one version row is stored, without its originalJson.
    static void SaveTableVersion(ResPacketCheckTableVersion res);

    // Whether the cache file of a server table ("option", "game_b") exists; false for any other name.
    static bool ExistLocalTableFile(std::string_view tableName);
    // The cache file of a server table; empty for any other name.
    static std::string_view TableFileName(std::string_view tableName);

    // The name without its last four characters; "" for names shorter than five.
    static std::string RemoveFileNameExtension(std::string_view fileName);

    static std::filesystem::path TableFolder();
};
