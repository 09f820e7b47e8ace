/*
 * Packs and unpacks gzip data in memory with zlib. Compress sizes its output up front and finishes
 * in one call, while Decompress cannot know the size and grows its output chunk by chunk up to a
 * limit.
 */
#include "platform/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <new>

namespace {

// Adding 16 asks zlib for the gzip wrapping.
constexpr int kWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

z_stream Reading(std::string_view input)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

} // namespace

std::string Gzip::Compress(std::string_view bytes)
{
    z_stream state = Reading(bytes);
    if (deflateInit2(&state, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // deflateBound needs the initialised state to allow for the gzip wrapping. With that much room
    // a single Z_FINISH call completes the stream, and total_out then gives the length to keep.
    std::string output(deflateBound(&state, bytes.size()), '\0');
    state.next_out = reinterpret_cast<Bytef*>(output.data());
    state.avail_out = static_cast<uInt>(output.size());
    deflate(&state, Z_FINISH);
    output.resize(state.total_out);
    deflateEnd(&state);
    return output;
}

std::optional<std::string> Gzip::Decompress(std::string_view stream, std::size_t limit)
{
    z_stream state = Reading(stream);
    std::string output;
    std::array<char, 16384> chunk{};
    int status = inflateInit2(&state, kWindowBits);
    // Anything but Z_OK ends the loop: Z_STREAM_END is success, while input that runs out early
    // gives Z_BUF_ERROR and so nullopt. The limit is tested between chunks, so output overshoots
    // it by at most one: with a limit of 20000, two full chunks make 32768 and the result is
    // refused.
    while (status == Z_OK && output.size() <= limit) {
        state.next_out = reinterpret_cast<Bytef*>(chunk.data());
        state.avail_out = chunk.size();
        status = inflate(&state, Z_NO_FLUSH);
        output.append(chunk.data(), chunk.size() - state.avail_out);
    }
    inflateEnd(&state);
    if (status != Z_STREAM_END || output.size() > limit)
        return std::nullopt;
    return output;
}
