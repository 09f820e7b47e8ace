// Feeds arbitrary bytes to the reading of the game server's replies, as a command reads them. An input that starts
// with "Z" is the rest as a gzip stream. The next byte picks the kind of reply. Nothing may crash, and a reply that
// was read must be written and read again to the same text.

#include "FuzzRequire.h"
#include "platform/Gzip.h"
#include "playerdata/packets/EditorPackets.h"
#include "playerdata/packets/LevelReportPackets.h"
#include "playerdata/packets/PacketJson.h"
#include "playerdata/packets/TablePackets.h"
#include "playerdata/packets/UserPackets.h"

#include <functional>
#include <memory>

namespace {

template <class Reply>
std::unique_ptr<PacketBase> Make()
{
    return std::make_unique<Reply>();
}

constexpr std::unique_ptr<PacketBase> (*kReplies[])() = {
    Make<ResPacketCheckTableVersion>, Make<ResPacketLevelClearRateLog>, Make<ResPacketLoadGameData>,
    Make<ResPacketLoadGameTable>,     Make<ResPacketLoadMapData>,       Make<ResPacketLoadUserData>,
    Make<ResPacketMobileVersion>,     Make<ResPacketSaveGameData>,      Make<ResPacketSaveMapData>,
    Make<ResPacketUserCSReward>,      Make<ResPacketUserRegister>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input{reinterpret_cast<const char*>(data), size};
    std::optional<std::string> unzipped;
    if (input.starts_with('Z')) {
        unzipped = Gzip::Decompress(input.substr(1));
        if (!unzipped)
            return 0;
        input = *unzipped;
    }
    if (input.empty())
        return 0;
    const auto make = kReplies[static_cast<unsigned char>(input.front()) % std::size(kReplies)];
    input.remove_prefix(1);
    const std::unique_ptr<PacketBase> reply = make();
    if (!PacketJson::Read(input, *reply))
        return 0;
    const std::string written = PacketJson::Write(*reply);
    const std::unique_ptr<PacketBase> again = make();
    Require(PacketJson::Read(written, *again), "a reply that was read can be read once written");
    Require(PacketJson::Write(*again) == written, "a reply survives writing and reading");
    return 0;
}
