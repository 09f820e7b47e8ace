/*
 * Fits the key to AES-128 and converts between raw bytes and hexadecimal around the platform
 * cipher.
 */
#include "playerdata/ciphers/AESWrapper.h"

#include "platform/Cipher.h"

namespace {

constexpr std::size_t kKeyBytes = 16;

} // namespace

std::string AESWrapper::AESEncrypt128(std::string_view input, std::string key)
{
    return Cipher::ToHex(AESEncryptByte128(input, std::move(key)));
}

std::string AESWrapper::AESEncryptByte128(std::string_view input, std::string key)
{
    // The key is a copy, so the caller's text keeps its length. A 20-byte key loses its last 4
    // bytes.
    key.resize(kKeyBytes);
    return Cipher::AesEncrypt(input, key);
}

std::optional<std::string> AESWrapper::AESDecrypt128(std::string_view input, std::string key)
{
    return AESDecryptByte128(input, std::move(key));
}

// Takes hexadecimal text, not the raw bytes that AESEncryptByte128 returns.
std::optional<std::string> AESWrapper::AESDecryptByte128(std::string_view input, std::string key)
{
    key.resize(kKeyBytes);
    const std::optional<std::string> bytes = toByteArray(input);
    return bytes ? Cipher::AesDecrypt(*bytes, key) : std::nullopt;
}

std::optional<std::string> AESWrapper::toByteArray(std::string_view hex)
{
    return Cipher::FromHex(hex);
}
