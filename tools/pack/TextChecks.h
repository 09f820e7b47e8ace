#pragma once

#include "pack/Step.h"

#include <string_view>

// What one cell of a language sheet must be: its language's text with the same placeholders as the English one,
// in characters that the game's fonts can draw. Throws PackError, naming the file, the key and the language.
void CheckTranslation(const Pack::Path& file, std::string_view key, std::string_view language, std::string_view text,
                      std::string_view english);
