#pragma once

#include <string_view>

// How long a MIDI file of one tempo lasts, in whole quarter notes, given in seconds. The few ticks that abc2midi adds
// after the last note are thereby left out. Throws when the file is cut short.
double MidiLoopSeconds(std::string_view midi);
