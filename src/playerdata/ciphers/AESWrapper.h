#pragma once

#include <optional>
#include <string>
#include <string_view>

// AES with a key text that is cut or zero-filled to 128 bits. Deciphering reads hexadecimal text, and gives nothing
// when that is malformed or was not enciphered with the key.
class AESWrapper final {
public:
    // As lower-case hexadecimal.
    static std::string AESEncrypt128(std::string_view input, std::string key);
    static std::string AESEncryptByte128(std::string_view input, std::string key);
    static std::optional<std::string> AESDecrypt128(std::string_view input, std::string key);
    static std::optional<std::string> AESDecryptByte128(std::string_view input, std::string key);
    static std::optional<std::string> toByteArray(std::string_view hex);
};
