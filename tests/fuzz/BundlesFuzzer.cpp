// Feeds arbitrary bytes to the reading of a room's bundle. Nothing may crash, and every file that a bundle lists must
// read as what it lists.

#include "FuzzRequire.h"
#include "shell/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input{reinterpret_cast<const char*>(data), size};
    const std::shared_ptr<AssetBundle> bundle = AssetBundle::FromZip("ep-001", input);
    if (!bundle)
        return 0;
    for (const auto& [entry, bytes] : bundle->Entries()) {
        Require(bundle->Contains(entry), "a listed file is in the bundle");
        Require(bundle->Read(entry) == bytes, "a listed file reads as listed");
    }
    return 0;
}
