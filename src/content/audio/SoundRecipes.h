// The game's sounds, made by code from a clip's name. A name picks its recipe by the words it holds
// (case does not matter; the first recipe below that matches wins: misses and hits before bites, so
// "BiteMiss" swishes, deaths before the animal calls, so "death_deer" falls), so a new clip such as
// "boar_hit" or "deer_call" sounds right without a list to keep in step:
//   music_<mood>        a looping piece: menu, select, levels, forest, highlands, marsh
//   ambient_<place>     a looping bed: forest (wind, birds), highlands (wind), marsh (insects), rain
//   step, landing, fall footfall on soft ground        bite, attack    a snap of jaws
//   hit, hurt           a blow landing                 miss, whoosh    a swish through air
//   growl, roar         low rumbling threat            howl            the wolf's call
//   death, die          a falling cry                  eat, chew       crunching
//   deer, bleat         a high call                    boar, grunt     snorts
//   bear                a deep roar                    coin, purchase  bright pings
//   click, tap, button  a soft tick                    complete, won   a rising fanfare
//   fail, lose          a falling phrase               spin, wheel     ticks slowing down
// Anything else (KnownClip false) is a short pitched tone chosen by the name, so every clip is heard;
// music and ambient names that name no mood or place play the menu's piece and the forest's bed.
#pragma once

#include <string>

#include "content/audio/Pcm.h"

namespace fw::content {

// `lengthSeconds` is the clip's nominal length: one-shot recipes fit within it where they can (never
// shorter than 0.05 s nor longer than 4 s); loops keep their own length.
Pcm SynthesizeClip(const std::string& name, float lengthSeconds);
// Whether `name` picks a recipe above rather than falling back.
bool KnownClip(const std::string& name);

}  // namespace fw::content
