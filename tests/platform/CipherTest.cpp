/*
 * Checks the ciphers, Base64, gzip and the saturating integer against fixed vectors and damaged
 * input. Published results pin the exact bytes, and the round trips show that each direction
 * undoes the other. Refusal takes different forms: an unusable AES key throws, while Base64 and
 * table text that cannot be read give an empty optional.
 */
#include "platform/Cipher.h"

#include "platform/Gzip.h"
#include "platform/ObscuredInt.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

// A typing error in a vector throws from value() and so fails the test instead of comparing wrong
// bytes.
std::string Bytes(std::string_view hex)
{
    return Cipher::FromHex(hex).value();
}

// FIPS 197, appendix C. The second block is the padding.
TEST(Cipher, AesMatchesThePublishedVectors)
{
    const std::string plain = Bytes("00112233445566778899AABBCCDDEEFF");
    const std::string longestKey = Bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    for (const auto& [keyBytes, block] : {std::pair{16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                                          {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                                          {32, "8ea2b7ca516745bfeafc49904b496089"}}) {
        // The shorter keys are the first 16 and 24 bytes of the longest one.
        const std::string key = longestKey.substr(0, keyBytes);
        const std::string enciphered = Cipher::AesEncrypt(plain, key);
        EXPECT_EQ(Cipher::ToHex(enciphered.substr(0, 16)), block);
        EXPECT_EQ(Cipher::AesDecrypt(enciphered, key), plain);
    }
    EXPECT_THROW(Cipher::AesEncrypt(plain, "short"), std::invalid_argument);
}

// NIST SP 800-67, appendix B, whose sample has this spelling.
TEST(Cipher, TripleDesMatchesThePublishedVector)
{
    const std::string key = Bytes("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    const std::string enciphered = Cipher::TripleDesEncrypt("The qufck brown fox jump", key);
    // The 24 characters fill three blocks of 8 bytes; what follows them in the output is not
    // compared.
    EXPECT_EQ(Cipher::ToHex(enciphered.substr(0, 24)), "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900");
    EXPECT_EQ(Cipher::TripleDesDecrypt(enciphered, key), "The qufck brown fox jump");
}

// RFC 4648, section 10.
TEST(Cipher, Base64MatchesThePublishedVectorsAndRefusesOtherText)
{
    // Inputs of 1, 2 and 6 bytes end in two, one and no padding signs. A trailing line break is
    // accepted.
    for (const auto& [plain, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Cipher::ToBase64(plain), text);
        EXPECT_EQ(Cipher::FromBase64(std::string{text} + "\r\n"), plain);
    }
    // In order: padding too short, padding in the middle, nothing but padding, the URL alphabet, a
    // foreign character, and text after the padding.
    for (const char* text : {"Zg=", "Z=g=", "====", "Zm9v----", "Zm9?", "Zg==Zg=="})
        EXPECT_EQ(Cipher::FromBase64(text), std::nullopt) << text;
}

TEST(Cipher, TableTextIsWhatTheOpensslCommandWritesAndDamageIsRefused)
{
    const std::string_view key = Settings::kDefaultTableKey;
    const std::string text = "iO1QAUAJu1FXHVzRTnxwtJqgTS+J73vnXx6VzpQFBPI=";
    EXPECT_EQ(Cipher::EncryptText(R"([{"name":"자두"}])", key), text);
    EXPECT_EQ(Cipher::DecryptText(text, key), R"([{"name":"자두"}])");
    EXPECT_EQ(Cipher::DecryptText(text, std::string(32, 'k')), std::nullopt);
    // An empty text, a text cut to 24 characters (18 bytes, no whole number of cipher blocks), and
    // a correctly enciphered one whose content is not valid UTF-8.
    for (const std::string& damaged : {std::string{}, text.substr(0, 24), Cipher::EncryptText("\xc0\xaf", key)})
        EXPECT_EQ(Cipher::DecryptText(damaged, key), std::nullopt) << damaged;
}

TEST(Gzip, ReadsWholeStreamsOnly)
{
    EXPECT_EQ(Gzip::Decompress(Bytes("1f8b08000000000000032bc829cd050092ddfd6a04000000")), "plum");
    const std::string text(100'000, 'p');
    std::string stream = Gzip::Compress(text);
    EXPECT_TRUE(Gzip::Decompress(stream) == text);
    // The limit is one byte below the real size of 100,000, so the output must be refused and not
    // cut.
    EXPECT_FALSE(Gzip::Decompress(stream, text.size() - 1));
    EXPECT_FALSE(Gzip::Decompress(stream.substr(0, stream.size() - 1)));
    // A gzip stream ends in a 4-byte checksum and a 4-byte length. The sixth byte from the end
    // belongs to the checksum, so the data still unpacks but no longer matches it.
    stream[stream.size() - 6] ^= 1;
    EXPECT_FALSE(Gzip::Decompress(stream));
    EXPECT_FALSE(Gzip::Decompress(""));
}

TEST(ObscuredInt, CountsLikeAnIntButSaturates)
{
    ObscuredInt coins = 40;
    coins -= 50;
    EXPECT_EQ(coins + 1, -9);
    // 40 - 50 is -10, and taking 2147483647 from that would give -2147483657, nine below the
    // smallest int, so the value stops at the minimum.
    coins -= std::numeric_limits<int>::max();
    EXPECT_EQ(coins.Value(), std::numeric_limits<int>::min());
}

} // namespace
