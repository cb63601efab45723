// The sounds a scene holds: music, ambient beds, the tick of its buttons and the voices of moving
// bodies. Every source plays through one of the mixer's groups, so the settings' sliders reach it.
#pragma once

#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace fw::scenes {

// A looping source under `parent` (the scene's root when null) that starts whenever it is enabled:
// its scene's or place's music (`group` Music) or ambient bed (Sound).
AudioSource& AddLoop(Engine& e, Object* parent, const std::string& clip, MixerGroup group, float volume);
// The source of `o` for its own sounds (the one it has, or a new one playing `clip` when it had none),
// in the effects group, heard from where it stands unless not `spatial` (panels).
AudioSource& AddVoice(Object& o, const std::string& clip, float length, bool spatial = true);
// The scene's interface sound, which every button made by MakeButton ticks through; made on first use.
AudioSource& UiSound(Engine& e);

}  // namespace fw::scenes
