/*
 * Builds one-shot sounds from filtered noise and gliding tones layered into float buffers, and
 * hands music and ambience names to their own synthesizers. A clip's name is lower-cased, tested
 * for the two prefixes, then searched for recipe words; the chosen recipe's samples go through
 * ToPcm with that recipe's peak. The noise seed is hashed from the lower-cased name, so a name
 * gets the same seed on each call, whatever its case. Order matters twice: prefixes are tested
 * before recipe words, and an earlier recipe wins over a later one.
 */
#include "content/audio/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include "content/audio/MusicSynth.h"
#include "engine/Math.h"

namespace fw::content {
namespace {

using Samples = std::vector<float>;

// At least one frame, so a length of 0 still gives a buffer and the divisions by the frame count
// stay defined.
int Frames(float seconds) { return std::max(1, static_cast<int>(seconds * Pcm::kRate)); }

// 32-bit FNV-1a, whose product is meant to wrap. The cast to unsigned char keeps bytes above 127
// from sign-extending into the high bits, which would tie the seed to the platform's char type.
std::uint32_t Seed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Filtered noise with a pitch sweep of the filter: the base of footfalls, bites, swishes, rain.
Samples NoiseBurst(std::uint32_t seed, float seconds, float fromHz, float toHz, float attack, float release) {
    Noise noise(seed);
    LowPass lp;
    const int n = Frames(seconds);
    Samples out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The cutoff moves by equal ratios rather than equal steps: from 900 to 150 Hz it passes
        // about 367 halfway, not 525. Both ends must be above zero for the ratio to work.
        const float cutoff = fromHz * std::pow(toHz / fromHz, t);
        out[static_cast<std::size_t>(i)] = lp.Step(noise.Next(), cutoff) * Envelope(i, n, attack, release);
    }
    return out;
}

// A tone gliding from `fromHz` to `toHz`, with vibrato and a little of its octave for body.
Samples Glide(float seconds, float fromHz, float toHz, float vibratoHz, float vibratoDepth, float attack,
              float release, float harmonics = 0.3f) {
    const int n = Frames(seconds);
    Samples out(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float time = static_cast<float>(i) / Pcm::kRate;
        float hz = fromHz * std::pow(toHz / fromHz, t);
        hz *= 1.0f + vibratoDepth * std::sin(2 * kPi * vibratoHz * time);
        // The phase is summed step by step because the pitch changes at each sample; taking the
        // sine of pitch times time would bend the glide away from the asked frequencies.
        phase += 2.0 * kPi * hz / Pcm::kRate;
        // The octave has weight `harmonics` and the third harmonic half of it, so 0 leaves a pure
        // sine. With 0.4 the sum is bounded by 1.6, so samples may pass 1 here.
        const float s = static_cast<float>(std::sin(phase) + harmonics * std::sin(2 * phase) +
                                           harmonics * 0.5 * std::sin(3 * phase));
        out[static_cast<std::size_t>(i)] = s * Envelope(i, n, attack, release);
    }
    return out;
}

// Mixes `from` into `to` at an offset, lengthening `to` with silence where needed and never
// shortening it; an empty `to` is a valid start.
void AddInto(Samples& to, const Samples& from, float gain, float atSeconds = 0) {
    // Frames never returns less than 1, so taking one off makes an offset of 0 land on sample 0.
    const auto start = static_cast<std::size_t>(Frames(atSeconds) - 1);
    if (to.size() < start + from.size()) to.resize(start + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) to[start + i] += from[i] * gain;
}

// Rough, growling tone: a glide whose amplitude is shaken by noise.
Samples Rumble(std::uint32_t seed, float seconds, float fromHz, float toHz, float roughness) {
    Samples tone = Glide(seconds, fromHz, toHz, 7, 0.04f, 0.05f, 0.15f, 0.8f);
    Noise noise(seed);
    LowPass shake;
    // Roughness sets how much of the level the noise controls: at 0.7 the tone never falls below
    // 0.3 of its own level. The low cutoff of 40 makes the shaking slow enough to hear as a growl.
    for (float& s : tone) s *= 1.0f - roughness + roughness * std::fabs(shake.Step(noise.Next(), 40) * 4);
    // The next seed gives the breath layer a noise sequence of its own, apart from the one that
    // shakes the tone.
    AddInto(tone, NoiseBurst(seed + 1, seconds, 400, 200, 0.05f, 0.15f), 0.4f);
    return tone;
}

// Starts a note every `gap` seconds; a gap shorter than `each` makes them overlap and ring
// together. Three notes of 0.45 s at a gap of 0.07 s last 0.59 s in all.
Samples Notes(const std::vector<float>& hz, float each, float gap, float release) {
    Samples out;
    for (std::size_t i = 0; i < hz.size(); ++i)
        AddInto(out, Glide(each, hz[i], hz[i], 5, 0.004f, 0.005f, release, 0.2f), 1.0f,
                static_cast<float>(i) * gap);
    return out;
}

Samples Footfall(std::uint32_t seed) {
    Samples s = NoiseBurst(seed, 0.12f, 900, 150, 0.004f, 0.09f);
    AddInto(s, Glide(0.08f, 110, 60, 0, 0, 0.003f, 0.06f, 0), 0.5f);
    return s;
}

Samples Bite(std::uint32_t seed) {
    Samples s = NoiseBurst(seed, 0.18f, 5000, 600, 0.002f, 0.12f);
    AddInto(s, Glide(0.12f, 180, 70, 0, 0, 0.002f, 0.1f, 0.5f), 0.7f);
    return s;
}

// One crunch per 0.22 s, each with its own seed so that they differ. For 2 s that is 9 crunches,
// the last starting at 1.76 s; a shorter length than one crunch still gets one.
Samples Chew(std::uint32_t seed, float seconds) {
    Samples out;
    const int bites = std::max(1, static_cast<int>(seconds / 0.22f));
    for (int i = 0; i < bites; ++i)
        AddInto(out, NoiseBurst(seed + static_cast<std::uint32_t>(i), 0.12f, 2500, 500, 0.004f, 0.08f), 0.8f,
                static_cast<float>(i) * 0.22f);
    return out;
}

// Each wait is 12% longer than the one before, which makes the wheel seem to slow. For 0.5 s the
// ticks fall at 0, 0.05, 0.106, 0.169, 0.239, 0.318 and 0.406 s.
Samples SpinTicks(float seconds) {
    Samples out;
    float at = 0, gap = 0.05f;
    // The 0.05 s margin leaves room for the last 0.03 s tick to end within the length.
    while (at < seconds - 0.05f) {
        AddInto(out, Glide(0.03f, 2200, 1800, 0, 0, 0.001f, 0.025f, 0), 0.6f, at);
        at += gap;
        gap *= 1.12f;
    }
    return out;
}

// A recipe is chosen when one of its words occurs anywhere in the lower-cased name, so the words
// must be lower case themselves. `make` may ignore the seed, the length or both.
struct Recipe {
    std::vector<const char*> words;
    std::function<Samples(std::uint32_t seed, float length)> make;
    float peak;
};

// Built once on first use and kept, so pointers into it stay valid. Words also match inside longer
// ones: "eat" lies in "death" and "bleat", so the recipes for those two must stay above the eating
// one.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {{"step", "foot", "landing", "fall"}, [](std::uint32_t s, float) { return Footfall(s); }, 0.5f},
        {{"miss", "whoosh", "swish"},
         [](std::uint32_t s, float) { return NoiseBurst(s, 0.3f, 300, 3000, 0.12f, 0.15f); },
         0.5f},
        {{"hit", "hurt", "impact"},
         [](std::uint32_t s, float) {
             Samples x = NoiseBurst(s, 0.25f, 1800, 200, 0.002f, 0.2f);
             AddInto(x, Glide(0.2f, 90, 45, 0, 0, 0.002f, 0.18f, 0.4f), 1.0f);
             return x;
         },
         0.9f},
        {{"yelp", "whimper"},
         [](std::uint32_t s, float) {
             Samples x = Glide(0.3f, 1100, 520, 14, 0.04f, 0.005f, 0.22f, 0.3f);
             AddInto(x, NoiseBurst(s, 0.12f, 2400, 600, 0.002f, 0.1f), 0.5f);
             return x;
         },
         0.8f},
        {{"sting", "kill"},
         [](std::uint32_t, float) {
             return Notes({659.25f, 987.77f, 1318.5f}, 0.45f, 0.07f, 0.45f);
         },
         0.7f},
        {{"bite", "attack", "snap"}, [](std::uint32_t s, float) { return Bite(s); }, 0.9f},
        {{"death", "die"},
         [](std::uint32_t s, float) {
             Samples x = Glide(1.1f, 420, 140, 6, 0.02f, 0.02f, 0.7f, 0.5f);
             AddInto(x, NoiseBurst(s, 0.6f, 1200, 200, 0.01f, 0.5f), 0.3f);
             return x;
         },
         0.8f},
        {{"howl"},
         [](std::uint32_t, float) { return Glide(2.2f, 330, 520, 5, 0.012f, 0.35f, 0.9f, 0.25f); },
         0.8f},
        {{"growl"}, [](std::uint32_t s, float) { return Rumble(s, 0.9f, 85, 75, 0.7f); }, 0.8f},
        {{"bear", "roar"}, [](std::uint32_t s, float) { return Rumble(s, 1.3f, 95, 60, 0.8f); }, 0.9f},
        {{"boar", "grunt", "snort"},
         [](std::uint32_t s, float) {
             Samples x;
             // Three grunts of 0.14 s start 0.18 s apart, which leaves 0.04 s of silence between
             // them.
             for (int i = 0; i < 3; ++i)
                 AddInto(x, Rumble(s + static_cast<std::uint32_t>(i), 0.14f, 160, 120, 0.9f), 1.0f,
                         static_cast<float>(i) * 0.18f);
             return x;
         },
         0.8f},
        {{"deer", "bleat", "call"},
         [](std::uint32_t, float) { return Glide(0.6f, 900, 620, 9, 0.03f, 0.03f, 0.3f, 0.4f); },
         0.6f},
        {{"eat", "chew"},
         [](std::uint32_t s, float len) { return Chew(s, std::clamp(len, 0.25f, 2.0f)); },
         0.6f},
        {{"coin", "purchase"},
         [](std::uint32_t, float len) {
             Samples x;
             // A longer clip gets more pings, not longer ones: 0.5 s gives 4, and the limits are 2
             // and 8. Odd pings take the higher pitch.
             const int pings = std::clamp(static_cast<int>(len / 0.12f), 2, 8);
             for (int i = 0; i < pings; ++i)
                 AddInto(x,
                         Glide(0.25f, i % 2 ? 1975.5f : 1318.5f, i % 2 ? 1975.5f : 1318.5f, 0, 0, 0.002f,
                               0.22f, 0.1f),
                         0.8f, static_cast<float>(i) * 0.11f);
             return x;
         },
         0.6f},
        {{"click", "tap", "button"},
         [](std::uint32_t s, float) {
             Samples x = Glide(0.05f, 1500, 1100, 0, 0, 0.001f, 0.04f, 0);
             AddInto(x, NoiseBurst(s, 0.03f, 6000, 3000, 0.001f, 0.02f), 0.3f);
             return x;
         },
         0.35f},
        {{"complete", "victory", "won"},
         [](std::uint32_t, float) {
             return Notes({523.25f, 659.25f, 783.99f, 1046.5f}, 0.6f, 0.14f, 0.4f);
         },
         0.7f},
        {{"fail", "lose", "fell"},
         [](std::uint32_t, float) {
             return Notes({392.0f, 349.23f, 311.13f, 261.63f}, 0.7f, 0.22f, 0.5f);
         },
         0.6f},
        {{"spin", "wheel"},
         [](std::uint32_t, float len) { return SpinTicks(std::clamp(len, 0.5f, 4.0f)); },
         0.4f},
    };
    return recipes;
}

// A pentatonic scale over two octaves from C5: any two unnamed clips sound pleasant together.
constexpr std::array<float, 10> kNotes = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f,
                                          1046.5f, 1174.7f, 1318.5f, 1568.0f, 1760.0f};

std::string Lower(std::string name) {
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsMusic(const std::string& lower) { return lower.rfind("music", 0) == 0; }
bool IsAmbient(const std::string& lower) { return lower.rfind("ambient", 0) == 0; }

const Recipe* RecipeOf(const std::string& lower) {
    for (const Recipe& r : Recipes())
        for (const char* word : r.words)
            if (lower.find(word) != std::string::npos) return &r;
    return nullptr;
}

}  // namespace

Pcm SynthesizeClip(const std::string& rawName, float lengthSeconds) {
    const std::string name = Lower(rawName);
    // NaN would pass through clamp unchanged, so NaN and the infinities take 0.35 s instead.
    const float length = std::isfinite(lengthSeconds) ? std::clamp(lengthSeconds, 0.05f, 4.0f) : 0.35f;
    // The prefixes go first because such names may also hold recipe words: "ambient_waterfall"
    // contains "fall" but must not become a footfall.
    if (IsMusic(name)) return SynthesizeMusic(MoodOf(name).value_or(Mood::Menu));
    if (IsAmbient(name)) return SynthesizeAmbience(AmbienceOf(name).value_or(Ambience::Forest));
    const std::uint32_t seed = Seed(name);
    if (const Recipe* r = RecipeOf(name)) return ToPcm(r->make(seed, length), r->peak, false);
    // The remainder picks one of ten notes, so a name keeps its note while different names may
    // share one.
    const float hz = kNotes[seed % kNotes.size()];
    return ToPcm(Glide(std::min(length, 0.35f), hz, hz, 0, 0, 0.005f, 0.2f, 0), 0.3f, false);
}

// Keeps the order of tests in SynthesizeClip and must change with it: a music or ambient name is
// judged by its mood or place alone, even if it holds a recipe word.
bool KnownClip(const std::string& rawName) {
    const std::string name = Lower(rawName);
    if (IsMusic(name)) return MoodOf(name).has_value();
    if (IsAmbient(name)) return AmbienceOf(name).has_value();
    return RecipeOf(name) != nullptr;
}

}  // namespace fw::content
