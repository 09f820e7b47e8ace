/*
 * Pairs the Cipher calls with a key: the current setting for what the game writes, the fixed
 * default for shipped copies.
 */
#include "playerdata/tables/DataEncryption.h"

#include "platform/Cipher.h"
#include "platform/Settings.h"

namespace velmora {

// Looked up on each call, so a changed setting applies at once, and text enciphered under the
// earlier key then no longer deciphers.
const std::string& DataEncryption::key()
{
    return Settings::Current().tableKey;
}

std::string DataEncryption::EncryptString(std::string_view toEncrypt)
{
    return Cipher::EncryptText(toEncrypt, key());
}

std::optional<std::string> DataEncryption::DecryptString(std::string_view toDecrypt)
{
    return Cipher::DecryptText(toDecrypt, key());
}

std::optional<std::string> DataEncryption::DecryptShippedString(std::string_view toDecrypt)
{
    return Cipher::DecryptText(toDecrypt, Settings::kDefaultTableKey);
}

std::string DataEncryption::EncryptBytes(std::string_view bytes)
{
    return Cipher::AesEncrypt(bytes, key());
}

std::optional<std::string> DataEncryption::DecryptBytes(std::string_view bytes)
{
    return Cipher::AesDecrypt(bytes, key());
}

} // namespace velmora
