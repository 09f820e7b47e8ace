#pragma once

#include "leveldata/ChipType.h"
#include "leveldata/IBlockType.h"
#include "leveldata/Powerup.h"

#include <optional>
#include <string_view>

// The tables behind the chip and blocker codes of level texts. The game reaches them through MapData's static
// functions; the board reader needs the two finer questions here.
class LevelCodes final {
public:
    // The special named by what follows a chip token's colour digit, such as "H" or "M3".
    static Powerup PowerupOfKind(std::string_view kind);
    // Nothing for a code that lacks one of its family's parts; None for an unknown family or a digit out of range.
    static std::optional<IBlockType> ParseBlock(std::string_view code);
};
