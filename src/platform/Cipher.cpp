/*
 * Wraps OpenSSL's block ciphers and Base64, and adds hexadecimal. All encryption and decryption
 * goes through Run, which checks the key, sizes the buffer and turns an OpenSSL failure into an
 * empty optional. The text functions chain the steps: encryption then Base64 on the way out, and
 * the reverse plus a UTF-8 check on the way in.
 */
#include "platform/Cipher.h"

#include "platform/Utf8.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace {

enum class Direction { Decrypt = 0, Encrypt = 1 };

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Any length other than 16 or 24 selects AES-256, so a bad key reaches the length check in Run and
// throws there.
const EVP_CIPHER* AesFor(std::string_view key)
{
    return key.size() == 16 ? EVP_aes_128_ecb() : key.size() == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
}

std::optional<std::string> Run(const EVP_CIPHER* cipher, Direction direction, std::string_view input,
                               std::string_view key)
{
    // OpenSSL gets only a pointer to the key and reads as many bytes as the cipher needs, so a
    // short key would be read past its end.
    if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher))
        throw std::invalid_argument("The cipher key has the wrong length");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free};
    // Padding always adds between one byte and a whole block: 16 bytes of plain text become 32
    // under AES.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    // The final call writes after the body and handles the padding. Encrypting 5 bytes with AES
    // gives a body of 0 and a tail of 16; when decrypting, a partial block or bad padding fails
    // here.
    if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), nullptr, static_cast<int>(direction)) ||
        !EVP_CipherUpdate(context.get(), Bytes(output), &body, Bytes(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), Bytes(output) + body, &tail)) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return output;
}

} // namespace

std::string Cipher::AesEncrypt(std::string_view plain, std::string_view key)
{
    return Run(AesFor(key), Direction::Encrypt, plain, key).value();
}

std::optional<std::string> Cipher::AesDecrypt(std::string_view enciphered, std::string_view key)
{
    return Run(AesFor(key), Direction::Decrypt, enciphered, key);
}

std::string Cipher::TripleDesEncrypt(std::string_view plain, std::string_view key)
{
    return Run(EVP_des_ede3_ecb(), Direction::Encrypt, plain, key).value();
}

std::optional<std::string> Cipher::TripleDesDecrypt(std::string_view enciphered, std::string_view key)
{
    return Run(EVP_des_ede3_ecb(), Direction::Decrypt, enciphered, key);
}

std::string Cipher::EncryptText(std::string_view text, std::string_view key)
{
    return ToBase64(AesEncrypt(text, key));
}

std::optional<std::string> Cipher::DecryptText(std::string_view base64, std::string_view key)
{
    const std::optional<std::string> bytes = FromBase64(base64);
    std::optional<std::string> text = bytes ? AesDecrypt(*bytes, key) : std::nullopt;
    // A wrong key can by chance leave valid padding, and this check catches most such results.
    if (text && !Utf8::IsValid(*text))
        text.reset();
    return text;
}

std::string Cipher::ToBase64(std::string_view bytes)
{
    // The extra byte holds the terminating zero that EVP_EncodeBlock writes: 5 bytes need 8
    // characters plus 1, and the resize then drops it.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()))));
    return text;
}

std::optional<std::string> Cipher::FromBase64(std::string_view text)
{
    std::string packed{text};
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const std::size_t padding = packed.ends_with("==") ? 2 : packed.ends_with('=') ? 1 : 0;
    // OpenSSL would skip a "-" at either end and read a "=" anywhere as zeros.
    if (packed.size() % 4 != 0 || packed.find_first_of("=-") < packed.size() - padding)
        return std::nullopt;
    std::string bytes(packed.size() / 4 * 3, '\0');
    // The decoder counts padding as zero bytes, so "QUI=" yields 3 bytes and the resize below cuts
    // them to "AB".
    if (EVP_DecodeBlock(Bytes(bytes), Bytes(packed), static_cast<int>(packed.size())) != static_cast<int>(bytes.size()))
        return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Cipher::ToHex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // The mask also removes the sign bits that shifting a negative char brings in.
        text += kDigits[byte >> 4 & 0xf];
        text += kDigits[byte & 0xf];
    }
    return text;
}

std::optional<std::string> Cipher::FromHex(std::string_view text)
{
    std::string bytes;
    for (; text.size() >= 2; text.remove_prefix(2)) {
        unsigned char byte = 0;
        // Both characters must be consumed: "4g" stops after one and is refused.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    // A leftover character means an odd length, which is refused; empty input gives empty bytes.
    return text.empty() ? std::optional{bytes} : std::nullopt;
}
