/*
 * Compares the AES and server protocol helpers with fixed enciphered texts in both directions, and
 * the XOR helper with a result that can be worked out by hand.
 */
#include "playerdata/ciphers/AESWrapper.h"
#include "playerdata/ciphers/ServerProtocolEncryption.h"
#include "playerdata/ciphers/XOR.h"

#include <gtest/gtest.h>

namespace {

// The enciphered texts are those of the openssl command.
TEST(CipherHelpers, AgreeWithAnIndependentTool)
{
    EXPECT_EQ(AESWrapper::AESEncrypt128("plum", "key"), "68f7723c97ca6a99e214fa4633820884");
    EXPECT_EQ(AESWrapper::AESDecrypt128("68f7723c97ca6a99e214fa4633820884", "key"), "plum");
    // Input that is not hex gives no value instead of an exception.
    EXPECT_EQ(AESWrapper::AESDecrypt128("not hex", "key"), std::nullopt);
    EXPECT_EQ(velmora::ServerProtocolEncryption::EncryptString("plum"), "UZZKTWtmMJ4=");
    EXPECT_EQ(velmora::ServerProtocolEncryption::DecryptString("UZZKTWtmMJ4="), "plum");
}

// Every byte is combined with all key bytes: 'a' ^ 'A' is 0x20, which turns 'p' (0x70) into 'P'
// (0x50). Encrypt changes data itself, so Decrypt starts from the enciphered text.
TEST(CipherHelpers, XorUsesEveryKeyByteInPlace)
{
    std::string data = "plum";
    EXPECT_EQ(XOR::Encrypt(data, "aA"), "PLUM");
    EXPECT_EQ(XOR::Decrypt(data, "aA"), "plum");
}

} // namespace
