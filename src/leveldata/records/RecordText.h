#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Cuts up and joins the short texts inside records. Records come from outside, so nothing here fails: what is missing
// is empty, and what is not a number is 0.
class RecordText final {
public:
    // Keeps empty parts, so there is always at least one. The parts point into the text.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static std::string_view From(std::string_view text, std::size_t index);
    static int Number(std::string_view text);
    static int Digit(std::string_view text, std::size_t index);
    // Sets as many numbers as the text has parts and ignores any surplus.
    static void ReadNumbers(std::string_view text, char separator, std::span<int> numbers);

    static std::string Join(std::span<const std::string> parts, char separator);
    static std::string Join(std::span<const int> numbers, char separator);
};
