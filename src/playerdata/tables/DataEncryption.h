#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The cipher of the table files and of their default copies: AES-256 in ECB mode with PKCS#7 padding. The files that
// the game writes are keyed by the setting "tableKey"; the default copies, which the packer enciphers when the game
// is built, by that setting's default, so that they read the same under any key. Text travels as Base64. It keeps
// casual eyes out of the files and is no protection for secrets.
class DataEncryption final {
public:
    static std::string EncryptString(std::string_view toEncrypt);
    // Nothing for text that is not Base64, was enciphered with another key, or is not UTF-8 once deciphered.
    static std::optional<std::string> DecryptString(std::string_view toDecrypt);
    // The same for a default copy that ships with the game.
    static std::optional<std::string> DecryptShippedString(std::string_view toDecrypt);

    static std::string EncryptBytes(std::string_view bytes);
    static std::optional<std::string> DecryptBytes(std::string_view bytes);

    static const std::string& key();
};

} // namespace velmora
