// Looping music and ambient beds, made by code. Each loop ends where it starts (tails of the last notes
// wrap round to the beginning), so a source set to loop plays it without a seam.
#pragma once

#include <optional>
#include <string>

#include "content/audio/Pcm.h"

namespace fw::content {

enum class Mood { Menu, Select, Forest, Highlands, Marsh };
enum class Ambience { Forest, Highlands, Marsh, Rain };

// From a clip name such as "music_forest" or "ambient_rain"; empty when it names none.
std::optional<Mood> MoodOf(const std::string& lowerName);
std::optional<Ambience> AmbienceOf(const std::string& lowerName);

Pcm SynthesizeMusic(Mood mood);        // about 20 s
Pcm SynthesizeAmbience(Ambience bed);  // about 12 s

}  // namespace fw::content
