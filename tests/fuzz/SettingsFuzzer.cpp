// Feeds arbitrary bytes to the settings reader. A text that is not good settings must be refused with a SettingsError
// of one line, and settings that are read must give addresses for their hosts.

#include "FuzzRequire.h"
#include "platform/Settings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input{reinterpret_cast<const char*>(data), size};
    try {
        const Settings settings = Settings::Parse(input);
        for (const std::string* host : {&settings.gameServerHost, &settings.editorServerHost, &settings.supportHost})
            Require(host->empty() == Settings::Url(*host, "/").empty(), "a host gives an address");
    } catch (const SettingsError& error) {
        const std::string_view message = error.what();
        Require(!message.empty(), "a refusal says why");
        Require(message.find('\n') == std::string_view::npos, "a refusal is one line");
    }
    return 0;
}
