#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Gzip streams, whole and in memory.
class Gzip final {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

    static std::string Compress(std::string_view bytes);
    // Nothing when the stream is damaged or cut short, or unpacks to more than `limit` bytes.
    static std::optional<std::string> Decompress(std::string_view stream, std::size_t limit = kDefaultLimit);
};
