/*
 * Checks the table cipher, the 128-bit AES helper, triple DES and Base64 against published
 * vectors, and decrypts or decodes each result back to its input. The table and protocol ciphers
 * take their keys from the global Settings, so a test sets the key there before its first call,
 * and the fixture's destructor clears the settings again. The AES helper gets its key as an
 * argument instead.
 */
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "playerdata/ciphers/AESWrapper.h"
#include "playerdata/ciphers/ServerProtocolEncryption.h"
#include "playerdata/ciphers/XOR.h"
#include "playerdata/tables/DataEncryption.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::string_view hex)
{
    return Cipher::FromHex(hex).value();
}

class TableCiphers : public testing::Test {
protected:
    ~TableCiphers() override { Settings::Current() = {}; }
};

// FIPS 197, appendix C: the table cipher with the 256-bit key, and the 128-bit helper with the first 16 of its bytes.
TEST_F(TableCiphers, AesMatchesThePublishedVectors)
{
    const std::string plain = Bytes("00112233445566778899aabbccddeeff");
    Settings::Current().tableKey = Bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const std::string table = velmora::DataEncryption::EncryptBytes(plain);
    // The input fills one 16-byte block, and only that block is in the vector. Whatever follows it
    // in the output is covered by the round trip.
    EXPECT_EQ(Cipher::ToHex(table.substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(velmora::DataEncryption::DecryptBytes(table), plain);
    EXPECT_EQ(velmora::DataEncryption::DecryptString(velmora::DataEncryption::EncryptString("plum")), "plum");

    const std::string helperKey = Bytes("000102030405060708090a0b0c0d0e0f");
    const std::string helper = AESWrapper::AESEncrypt128(plain, helperKey);
    // The helper returns hex, so 32 characters are the first 16 bytes.
    EXPECT_EQ(helper.substr(0, 32), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(AESWrapper::AESDecrypt128(helper, helperKey + "cut off"), plain) << "the key is cut to 16 bytes";
}

// NIST SP 800-67, appendix B, whose sample has this spelling.
TEST_F(TableCiphers, TripleDesMatchesThePublishedVector)
{
    Settings::Current().protocolKey = Bytes("0123456789abcdef23456789abcdef01456789abcdef0123");
    const std::string text = velmora::ServerProtocolEncryption::EncryptString("The qufck brown fox jump");
    // EncryptString returns Base64. The 24 characters of text make three 8-byte blocks.
    EXPECT_EQ(Cipher::ToHex(Cipher::FromBase64(text).value().substr(0, 24)),
              "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900");
    EXPECT_EQ(velmora::ServerProtocolEncryption::DecryptString(text), "The qufck brown fox jump");
}

// RFC 4648, section 10.
TEST_F(TableCiphers, XorHelpersBase64MatchesThePublishedVectors)
{
    // Lengths 1 and 4 need two padding signs, 2 and 5 need one, and 0 and 6 none.
    for (const auto& [plain, text] : {std::pair{"", ""},
                                      {"f", "Zg=="},
                                      {"fo", "Zm8="},
                                      {"foob", "Zm9vYg=="},
                                      {"fooba", "Zm9vYmE="},
                                      {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(XOR::base64Encode(plain), text);
        EXPECT_EQ(XOR::base64Decode(text), plain);
    }
}

} // namespace
