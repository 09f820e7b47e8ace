// Feeds arbitrary bytes to the caches of the server's tables, as a start-up reads them. The first byte picks the
// table; an input that starts with "R" is the rest as the file itself, any other is the rest as the text that the
// game enciphers into the file. Nothing may crash, a cache that cannot be read must read as empty, and the rows that
// were read must come back the same after they are cached and read again.

#include "FuzzRequire.h"
#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "playerdata/packets/PacketDataSpec.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/TableJson.h"

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

namespace {

template <class Row>
void CheckTable(std::string_view fileName)
{
    const std::vector<Row> rows = TableJson::ReadRows<Row>(LocalDataManager::GetFileContents(fileName, true));
    if (rows.empty())
        return;
    const std::string cached = TableJson::WriteRows(rows);
    LocalDataManager::SaveFile(false, fileName, cached);
    const std::vector<Row> again = TableJson::ReadRows<Row>(LocalDataManager::GetFileContents(fileName, true));
    Require(TableJson::WriteRows(again) == cached, "cached rows read back the same");
}

constexpr std::pair<std::string_view, void (*)(std::string_view)> kTables[] = {
    {LocalDataManager::FILE_NAME_TABLE_OPTION, CheckTable<PacketDataOption>},
    {LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, CheckTable<PacketDataSpecEpisode>},
    {LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, CheckTable<PacketDataSpecDialog>},
    {LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, CheckTable<PacketGameLevelData>},
    {LocalDataManager::FILE_NAME_TABLE_MAP_DATA, CheckTable<PacketGameMapData>},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / fmt::format("plumvista-fuzz-caches-{}", getpid());
        Folders::SetData(made);
        return made;
    }();
    std::string_view input{reinterpret_cast<const char*>(data), size};
    const bool raw = input.starts_with('R');
    if (raw)
        input.remove_prefix(1);
    if (input.empty())
        return 0;
    const auto& [fileName, check] = kTables[static_cast<unsigned char>(input.front()) % std::size(kTables)];
    input.remove_prefix(1);
    std::filesystem::remove_all(folder);
    if (raw)
        Files::Write(LocalDataManager::TableFolder() / fileName, input);
    else
        LocalDataManager::SaveFile(false, fileName, input);
    check(fileName);
    (void)LocalDataManager::GetTableVersion();
    return 0;
}
