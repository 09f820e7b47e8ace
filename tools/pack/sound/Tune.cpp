/*
 * Turns the text of an ABC file into tunes that can each be performed alone. ReadTunes cuts the
 * text at its X: lines and starts each tune with a copy of the lines before the first one;
 * Assemble then sorts a tune's lines into header, key and voices and joins them into one score.
 * Lines for the same instrument gather under one voice, behind the MIDI settings that SetUpVoice
 * takes from the instrument table. A failure in a tune leaves as a PackError with the file and the
 * title read so far.
 */
#include "pack/sound/Tune.h"

#include "pack/Step.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

constexpr std::string_view kDirective = "%%pack ";
constexpr std::string_view kVoice = "[V:";

// The parameter is an unsigned char because isalnum is undefined for the negative values a plain
// char may hold.
bool IsFileName(std::string_view name)
{
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Takes one setting per line: "%%pack level -3" sets the level to -3, and a later line replaces
// it. An unreadable number, or seconds of 0 or less, ends in the refusal.
void ApplyDirective(const std::string& line, Finish& finish)
{
    std::istringstream words{line.substr(kDirective.size())};
    std::string name;
    float value = 0.f;
    words >> name;
    if (name == "loop")
        finish.loop = true;
    else if (name == "music")
        finish.isMusic = finish.loop = true;
    else if (name == "level" && words >> value)
        finish.level = value;
    else if (name == "seconds" && words >> value && value > 0.f)
        finish.seconds = value;
    else
        throw std::runtime_error{fmt::format("cannot understand \"{}\"", line)};
}

// The text stops where the notes begin, which Assemble appends. Only program is required, for drum
// voices too: at() throws without it. An octave of -1 transposes by -12 semitones; a pan of 0
// becomes 64, the centre.
std::string SetUpVoice(std::size_t number, const Json& instrument)
{
    std::string text = fmt::format("V:{}\n", number);
    if (instrument.contains("keys")) {
        text += "%%MIDI channel 10\n";
        for (const auto& [note, drum] : instrument["keys"].items())
            text += fmt::format("%%MIDI drummap {} {}\n", note, drum.get<int>());
    }
    return text + fmt::format("%%MIDI program {}\n%%MIDI transpose {}\n%%MIDI control 7 {}\n%%MIDI control 10 {}\n"
                              "%%MIDI control 91 {}\n",
                              instrument.at("program").get<int>(), 12 * instrument.value("octave", 0),
                              instrument.value("volume", 100), 64 + instrument.value("pan", 0),
                              instrument.value("reverb", 40));
}

// Fills in `tune` as it goes, so that the caller can name the tune that failed.
void Assemble(const Lines& lines, const Json& instruments, Tune& tune)
{
    std::string header;
    std::string key;
    std::vector<std::pair<std::string, std::string>> voices;
    std::size_t current = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("T:")) {
            tune.title = line.substr(2);
        } else if (line.starts_with("G:")) {
            tune.group = line.substr(2);
        } else if (line.starts_with("K:")) {
            key = line;
        } else if (line.starts_with(kDirective)) {
            ApplyDirective(line, tune.finish);
        } else if (line.starts_with(kVoice)) {
            const std::size_t end = line.find(']');
            // Without a ']' the name runs to the end of the line, and the next test refuses it
            // before end is used again.
            const std::string name = line.substr(kVoice.size(), end - kVoice.size());
            if (end == std::string::npos || !instruments.contains(name))
                throw std::runtime_error{fmt::format("unknown instrument \"{}\"", name)};
            // A new instrument gives voices.size(), a known one its old index: the names a, b, a
            // give 0, 1, 0, so the third line continues the first voice.
            current = std::ranges::find(voices, name, [](const auto& voice) { return voice.first; }) - voices.begin();
            if (current == voices.size())
                voices.emplace_back(name, SetUpVoice(current + 1, instruments[name]));
            // A blank line would end the tune.
            if (line.find_first_not_of(' ', end + 1) != std::string::npos)
                voices[current].second += line.substr(end + 1) + '\n';
        } else {
            (voices.empty() ? header : voices[current].second) += line + '\n';
        }
    }
    if (!IsFileName(tune.title) || !IsFileName(tune.group))
        throw std::runtime_error{"a tune needs a title (T:) and a group (G:) of letters, digits and underscores"};
    if (key.empty() || voices.empty())
        throw std::runtime_error{"a tune needs a key (K:) and a voice such as [V:marimba]"};

    // The key comes after the header lines because K: ends the header in ABC, and the voices
    // follow as the body.
    tune.score = fmt::format("X:1\nT:{}\n{}{}\n", tune.title, header, key);
    for (const auto& voice : voices)
        tune.score += voice.second;
}

} // namespace

std::vector<Tune> ReadTunes(const std::filesystem::path& file, std::string_view text, const Json& instruments)
{
    // These lines stand first in every tune, so a tune's own T:, G: or K: line comes later and
    // replaces the shared one.
    Lines fileHeader;
    std::vector<Lines> sources;
    std::istringstream stream{std::string{text}};
    for (std::string line; std::getline(stream, line);) {
        const bool isComment = line.starts_with('%') && !line.starts_with("%%");
        if (line.starts_with("X:"))
            sources.push_back(fileHeader);
        else if (!line.empty() && !isComment)
            (sources.empty() ? fileHeader : sources.back()).push_back(line);
    }

    std::vector<Tune> tunes;
    for (const Lines& source : sources) {
        try {
            // emplace_back runs before Assemble does, so the handler finds the failing tune at the
            // back.
            Assemble(source, instruments, tunes.emplace_back());
        } catch (const std::exception& error) {
            throw PackError{file, tunes.back().title, error.what()};
        }
    }
    return tunes;
}
