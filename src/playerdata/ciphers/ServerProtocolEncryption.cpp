/*
 * Enciphers first and encodes as Base64 second; deciphering undoes the steps in reverse and stops
 * with nothing when the Base64 cannot be read, before the key is used.
 */
#include "playerdata/ciphers/ServerProtocolEncryption.h"

#include "platform/Cipher.h"
#include "platform/Settings.h"

namespace velmora {

std::string ServerProtocolEncryption::EncryptString(std::string_view toEncrypt)
{
    return Cipher::ToBase64(Cipher::TripleDesEncrypt(toEncrypt, Settings::Current().protocolKey));
}

std::optional<std::string> ServerProtocolEncryption::DecryptString(std::string_view toDecrypt)
{
    const std::optional<std::string> bytes = Cipher::FromBase64(toDecrypt);
    return bytes ? Cipher::TripleDesDecrypt(*bytes, Settings::Current().protocolKey) : std::nullopt;
}

} // namespace velmora
