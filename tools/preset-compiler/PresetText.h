#pragma once

#include <string>
#include <string_view>
#include <vector>

// A factory preset as text: the first line that is neither blank nor a comment is the
// preset's name; every further line is "IDENTIFIER = value" with a plain (unnormalised)
// value. '#' starts a comment anywhere on a line.
struct PresetSetting {
    std::string identifier;
    float value = 0.0f;
    int line = 0;
};

struct PresetText {
    std::string name;
    std::vector<PresetSetting> settings;
};

// Longest name a preset may have: the state container keeps no more.
inline constexpr std::size_t kMaxPresetNameLength = 40;

// Answers false with a message naming the line when the text is malformed; `preset` is
// then unspecified. Identifiers are not checked against the parameters here.
bool parsePresetText(std::string_view text, PresetText& preset, std::string& error);
