#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Triple-DES under the setting "protocolKey", as Base64 text. No exchange uses it at present.
class ServerProtocolEncryption final {
public:
    static std::string EncryptString(std::string_view toEncrypt);
    static std::optional<std::string> DecryptString(std::string_view toDecrypt);
};

} // namespace velmora
