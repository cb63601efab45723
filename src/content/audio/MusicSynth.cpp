/*
 * Picks a mood or an ambient bed from a clip's name and synthesises it as a loop. Music is a sum
 * of sine-based notes over four chords; ambience is filtered noise with chirps, croaks or a drone
 * added. Both mix into a float buffer the length of the loop, where notes running past the end
 * carry on at the start, and ToPcm then sets the level and converts it. The noise seeds are fixed,
 * so a given mood or bed comes out the same each time.
 */
#include "content/audio/MusicSynth.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/Math.h"

namespace fw::content {
namespace {

using Samples = std::vector<float>;

// Equal temperament from A4: note 69 is 440 Hz, 81 is 880 Hz and 60 is about 261.6 Hz.
float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// Adds a note that wraps round the loop's end.
void AddNote(Samples& loop, int start, int frames, float hz, float gain, float attack, float release,
             float brightness) {
    // The start must not be negative, as % would then give a negative index; a start at or past
    // the end simply wraps.
    const auto n = static_cast<int>(loop.size());
    // Double, because the phase is summed over 100,000 steps or more in a long note and float
    // rounding would pull the pitch off.
    double phase = 0;
    const double step = 2.0 * kPi * hz / Pcm::kRate;
    for (int i = 0; i < frames; ++i) {
        phase += step;
        // The second and third harmonics scale with brightness; at 0 the note is a pure sine.
        const float s = static_cast<float>(std::sin(phase) + brightness * std::sin(2 * phase) +
                                           brightness * 0.4 * std::sin(3 * phase));
        loop[static_cast<std::size_t>((start + i) % n)] += s * gain * Envelope(i, frames, attack, release);
    }
}

struct Style {
    float bpm;
    std::array<std::array<int, 3>, 4> chords;  // one chord a bar, MIDI notes
    // Semitones added to the chord's first note for the bass: -24 is two octaves down.
    int bassShift;
    float pluckGain, padGain;
    float brightness;
};

Style StyleOf(Mood mood) {
    switch (mood) {
        case Mood::Select:  // bright and moving
            return {96, {{{60, 64, 67}, {57, 60, 64}, {65, 69, 72}, {67, 71, 74}}}, -24, 0.22f, 0.10f, 0.35f};
        case Mood::Forest:  // calm, minor-ish
            return {76, {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}}, -24, 0.16f, 0.12f, 0.2f};
        case Mood::Highlands:  // open fifths, wide
            return {70, {{{50, 57, 62}, {48, 55, 60}, {53, 60, 65}, {55, 62, 67}}}, -12, 0.14f, 0.14f, 0.25f};
        case Mood::Marsh:  // dark and slow
            return {64, {{{52, 55, 59}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}}}, -24, 0.12f, 0.14f, 0.15f};
        case Mood::Menu:
        default:
            return {84, {{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}}, -24, 0.2f, 0.11f, 0.3f};
    }
}

}  // namespace

// Matches substrings, case-sensitively, and the first hit wins: a name holding both "select" and
// "forest" gives Select.
std::optional<Mood> MoodOf(const std::string& name) {
    if (name.find("select") != std::string::npos || name.find("levels") != std::string::npos)
        return Mood::Select;
    if (name.find("forest") != std::string::npos) return Mood::Forest;
    if (name.find("highland") != std::string::npos) return Mood::Highlands;
    if (name.find("marsh") != std::string::npos) return Mood::Marsh;
    if (name.find("menu") != std::string::npos) return Mood::Menu;
    return std::nullopt;
}

// Rain is tested first, so a name with both "rain" and "forest" gets the rain bed.
std::optional<Ambience> AmbienceOf(const std::string& name) {
    if (name.find("rain") != std::string::npos) return Ambience::Rain;
    if (name.find("highland") != std::string::npos) return Ambience::Highlands;
    if (name.find("marsh") != std::string::npos) return Ambience::Marsh;
    if (name.find("forest") != std::string::npos) return Ambience::Forest;
    return std::nullopt;
}

Pcm SynthesizeMusic(Mood mood) {
    const Style style = StyleOf(mood);
    const float beat = 60.0f / style.bpm;
    // Four beats to the bar, cut to whole frames. At 76 bpm that is 139263 frames, so eight bars
    // last about 25 s.
    const int barFrames = static_cast<int>(beat * 4 * Pcm::kRate);
    const int bars = 8;  // the four chords twice, the second time with the arpeggio turned round
    Samples loop(static_cast<std::size_t>(barFrames * bars), 0.0f);
    // Rounds down, so the steps can fall a few frames short of the bar: 8 x 17407 is 139256 of
    // 139263. Each bar starts from its own offset, so the shortfall does not build up.
    const int eighth = barFrames / 8;
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = style.chords[static_cast<std::size_t>(bar % 4)];
        const int at = bar * barFrames;
        // The pad rings two eighths into the next bar to blend the chords; in the last bar that
        // tail wraps into the first.
        for (int note : chord)
            AddNote(loop, at, barFrames + eighth * 2, Hz(note), style.padGain, 0.4f, 0.6f, 0.05f);
        AddNote(loop, at, barFrames, Hz(chord[0] + style.bassShift), style.padGain * 1.4f, 0.02f, 0.3f, 0.2f);
        static constexpr std::array<int, 8> up{0, 1, 2, 1, 0, 2, 1, 2}, down{2, 1, 0, 1, 2, 0, 1, 0};
        const auto& pattern = bar < 4 ? up : down;
        for (int step = 0; step < 8; ++step) {
            // An octave above the pad. For the chord 60, 64, 67 the first pattern plays 72, 76,
            // 79, 76, 72, 79, 76, 79.
            const int note = chord[static_cast<std::size_t>(pattern[static_cast<std::size_t>(step)])] + 12;
            // Each pluck lasts three eighths while a new one starts every eighth, so up to three
            // overlap.
            AddNote(loop, at + step * eighth, eighth * 3, Hz(note), style.pluckGain, 0.005f,
                    static_cast<float>(eighth * 3) / Pcm::kRate * 0.9f, style.brightness);
        }
    }
    // The peak is normalised, so the gains above set the balance between parts, not the final
    // loudness.
    return ToPcm(loop, 0.45f, true);
}

Pcm SynthesizeAmbience(Ambience bed) {
    const int n = 12 * Pcm::kRate;
    Samples loop(static_cast<std::size_t>(n), 0.0f);
    Noise noise(bed == Ambience::Rain ? 7u : 11u);
    LowPass wind, hiss;
    // Wind: low-passed noise whose cutoff breathes with the loop (whole cycles, so it wraps cleanly).
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Stays within 0..1, which keeps the wind's cutoff between 200 and 700 Hz.
        const float gust = 0.5f + 0.5f * std::sin(2 * kPi * 2 * t) * std::sin(2 * kPi * 3 * t);
        const float w =
            wind.Step(noise.Next(), 200 + 500 * gust) * (bed == Ambience::Highlands ? 2.2f : 1.2f);
        const float rain = bed == Ambience::Rain ? (noise.Next() - hiss.Step(noise.Next(), 2000)) * 0.35f : 0;
        loop[static_cast<std::size_t>(i)] = w * (0.5f + 0.5f * gust) + rain;
    }
    Noise events(bed == Ambience::Marsh ? 23u : 31u);
    if (bed == Ambience::Forest) {  // birds: short chirps, gliding up then down
        for (int k = 0; k < 14; ++k) {
            // Maps noise from -1..1 to a position in the loop, so the start is not negative;
            // AddNote wraps whatever runs past the end.
            const int at = static_cast<int>((events.Next() * 0.5f + 0.5f) * static_cast<float>(n));
            const float base = 2600 + 900 * events.Next();
            // Each chirp lasts 2600 frames and the next starts after 4000, leaving a gap of about
            // 32 ms; the pitch steps up 300 Hz each time.
            for (int c = 0; c < 3; ++c)
                AddNote(loop, at + c * 4000, 2600, base + 300 * static_cast<float>(c), 0.05f, 0.005f, 0.04f,
                        0.0f);
        }
    } else if (bed == Ambience::Marsh) {  // insects: a buzzing drone that swells, and frogs
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / Pcm::kRate;
            // A 6 s period fits the 12 s loop twice, and the 4200 Hz and 37 Hz tones also complete
            // whole cycles, so the drone meets itself at the wrap. A new period must divide 12 s
            // too.
            const float swell = 0.5f + 0.5f * std::sin(2 * kPi * t / 6.0f);
            loop[static_cast<std::size_t>(i)] +=
                0.04f * swell * std::sin(2 * kPi * 4200 * t) * (0.6f + 0.4f * std::sin(2 * kPi * 37 * t));
        }
        for (int k = 0; k < 10; ++k) {
            const int at = static_cast<int>((events.Next() * 0.5f + 0.5f) * static_cast<float>(n));
            AddNote(loop, at, 5000, 140 + 30 * events.Next(), 0.12f, 0.005f, 0.08f, 0.8f);
        }
    }
    return ToPcm(loop, 0.35f, true);
}

}  // namespace fw::content
