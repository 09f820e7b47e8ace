#pragma once

#include <optional>
#include <string>
#include <string_view>

// The block ciphers and encodings of the game's file and wire formats. Bytes travel in strings. Both ciphers run in ECB
// mode with PKCS#7 padding: they keep casual eyes out of files, and are no protection for real secrets.
// A key of the wrong length throws std::invalid_argument; data that cannot be deciphered or decoded gives nothing.
class Cipher final {
public:
    // The key has 16, 24 or 32 bytes.
    static std::string AesEncrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> AesDecrypt(std::string_view enciphered, std::string_view key);

    // The key has 24 bytes.
    static std::string TripleDesEncrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> TripleDesDecrypt(std::string_view enciphered, std::string_view key);

    // The form of table files: AES, then Base64. Deciphering also refuses what is not UTF-8.
    static std::string EncryptText(std::string_view text, std::string_view key);
    static std::optional<std::string> DecryptText(std::string_view base64, std::string_view key);

    static std::string ToBase64(std::string_view bytes);
    // White space is skipped.
    static std::optional<std::string> FromBase64(std::string_view text);
    // Writes lower case; reads either case.
    static std::string ToHex(std::string_view bytes);
    static std::optional<std::string> FromHex(std::string_view text);
};
