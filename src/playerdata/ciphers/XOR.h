#pragma once

#include "platform/Cipher.h"

// Scrambles every byte of the data with every byte of the key in turn. It hides nothing from anyone who looks.
class XOR final {
public:
    static std::string base64Encode(std::string_view bytes) { return Cipher::ToBase64(bytes); }
    static std::optional<std::string> base64Decode(std::string_view text) { return Cipher::FromBase64(text); }

    // Changes the data itself, and returns a copy.
    static std::string Encrypt(std::string& textToEncrypt, std::string_view key)
    {
        for (char& byte : textToEncrypt)
            for (const char keyByte : key)
                byte = static_cast<char>(byte ^ keyByte);
        return textToEncrypt;
    }

    static std::string Decrypt(std::string& textToDecrypt, std::string_view key) { return Encrypt(textToDecrypt, key); }
};

// Markers without behaviour.
struct XOREncryptAttribute {};
struct XORDecryptAttribute {};
