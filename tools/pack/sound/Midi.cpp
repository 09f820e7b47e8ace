/*
 * Works out the length of a MIDI file by walking through its tracks event by event and adding up
 * the time between events. Reader keeps the position that all steps share, so every event has to
 * be consumed in full or the next one is misread. Reads go through at(), which throws past the
 * end, and that is how a file cut short is noticed.
 */
#include "pack/sound/Midi.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kMetaEvent = 0xff;
constexpr std::uint32_t kTempo = 0x51;
constexpr std::uint32_t kEndOfTrack = 0x2f;

struct Reader {
    // Highest byte first: 01 e0 gives 480. With more than four bytes the first ones are shifted
    // out, but the position still moves past them all.
    std::uint32_t Number(std::uint32_t size)
    {
        std::uint32_t value = 0;
        for (; size > 0; --size)
            value = value << 8 | static_cast<unsigned char>(bytes.at(position++));
        return value;
    }

    // Seven bits per byte, the top bit telling that more follow: 81 48 gives 1 * 128 + 72 = 200.
    std::uint32_t Variable()
    {
        std::uint32_t value = 0;
        for (bool more = true; more;) {
            const std::uint32_t byte = Number(1);
            value = value << 7 | (byte & 0x7f);
            more = (byte & 0x80) != 0;
        }
        return value;
    }

    std::string_view bytes;
    std::size_t position = 0;
};

// abc2midi repeats the status byte in every event and writes no system events.
std::uint32_t TrackTicks(Reader& reader, std::uint32_t& microsecondsPerQuarter)
{
    constexpr std::size_t kTrackHeaderSize = 8;
    reader.position += kTrackHeaderSize;
    for (std::uint32_t ticks = 0;;) {
        ticks += reader.Variable();
        const std::uint32_t status = reader.Number(1);
        if (status != kMetaEvent) {
            // Statuses c0 to df carry one data byte, the others two.
            const bool hasOneValue = (status & 0xe0) == 0xc0;
            reader.position += hasOneValue ? 1 : 2;
            continue;
        }
        const std::uint32_t type = reader.Number(1);
        // Reading the value also skips it, whatever the type.
        const std::uint32_t value = reader.Number(reader.Variable());
        if (type == kTempo)
            microsecondsPerQuarter = value;
        if (type == kEndOfTrack)
            return ticks;
    }
}

} // namespace

double MidiLoopSeconds(std::string_view midi)
{
    constexpr std::size_t kTrackCountOffset = 10;
    Reader reader{midi, kTrackCountOffset};
    const std::uint32_t tracks = reader.Number(2);
    const std::uint32_t ticksPerQuarter = reader.Number(2);

    // Holds when no track sets a tempo; otherwise the last one read counts.
    std::uint32_t microsecondsPerQuarter = 500'000;
    std::uint32_t ticks = 0;
    for (std::uint32_t track = 0; track < tracks; ++track)
        ticks = std::max(ticks, TrackTicks(reader, microsecondsPerQuarter));
    // Whole division drops the remainder: 3845 ticks at 480 per quarter are 8 quarters, or 4
    // seconds at the default tempo.
    const std::uint32_t quarters = ticks / ticksPerQuarter;
    return quarters * (microsecondsPerQuarter / 1e6);
}
