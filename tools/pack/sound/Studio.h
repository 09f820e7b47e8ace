#pragma once

#include <string>

class Pack;
struct Tune;

struct EncodedSound {
    std::string ogg;
    double seconds = 0.;
};

// Performs a tune, finishes it and encodes it, or takes the result from the cache. Throws std::runtime_error for a
// wrong score and for a result that is silent or clipped.
EncodedSound Produce(const Pack& pack, const Tune& tune);
