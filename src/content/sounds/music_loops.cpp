// The two tunes as note data for the sequencer. Each loop ends on a chord that leads back to its
// first bar, and the sequencer wraps every tail round to the start, so no fade is needed.
#include "content/sounds/music_loops.h"

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace flail {
namespace {

constexpr int BAR = 16; // sixteenth steps per 4/4 bar

struct Chord {
    std::array<float, 3> notes; // MIDI, voiced around middle C
    float root;                 // MIDI, bass octave
};

struct Melody {
    int step;
    float length;
    float pitch;
};

void addChords(Sequencer& seq, int track, const std::array<Chord, 8>& chords, int firstBar, float velocity) {
    for (std::size_t b = 0; b < chords.size(); ++b)
        for (float n : chords[b].notes)
            seq.addNote(track,
                        {(firstBar + static_cast<int>(b)) * BAR, static_cast<float>(BAR), n, velocity});
}

// Loudness is set by the mix; this centres each channel (removing a constant offset leaves a
// loop seamless), limits peaks gently and scales to the final level in one pass: the loudest
// sample lands exactly on the target, since the limiter is monotonic.
PcmBuffer master(PcmBuffer mix) {
    constexpr float KNEE = 0.6f, TARGET = 0.89f;
    for (int ch = 0; ch < mix.channels(); ++ch) {
        double sum = 0.0;
        for (std::size_t i = 0; i < mix.frames(); ++i)
            sum += mix.at(i, ch);
        auto mean = static_cast<float>(sum / static_cast<double>(std::max<std::size_t>(mix.frames(), 1)));
        for (std::size_t i = 0; i < mix.frames(); ++i)
            mix.at(i, ch) -= mean;
    }
    float peak = mix.peak();
    if (peak <= 0.0f) return mix;
    float in = 1.0f / peak, out = TARGET / softLimit(1.0f, KNEE);
    for (float& s : mix.samples())
        s = softLimit(s * in, KNEE) * out;
    return mix;
}

// master() over a mix made a block at a time, straight into 16-bit samples (as toInt16 makes
// them from master()'s result: the same numbers), so the float mix never exists whole. The mean
// and the peak come from a first pass: the peak of the mix less its mean is at one of each
// channel's extremes, as subtracting rounds monotonically. Both passes share the notes, which the
// second lets go as it goes, and the samples are appended as they come: the render's memory
// never holds every note and the whole clip at once.
std::vector<std::int16_t> master16(const Sequencer& seq, int steps) {
    constexpr float KNEE = 0.6f, TARGET = 0.89f;
    double sum[2] = {0, 0};
    float low[2] = {0, 0}, high[2] = {0, 0};
    std::size_t frames = 0;
    auto level = [&](std::size_t, const float* lr, std::size_t n) {
        for (int ch = 0; ch < 2; ++ch) {
            if (frames == 0 && n > 0) low[ch] = high[ch] = lr[ch];
            for (std::size_t i = 0; i < n; ++i) {
                float v = lr[2 * i + static_cast<std::size_t>(ch)];
                sum[ch] += v;
                low[ch] = std::min(low[ch], v);
                high[ch] = std::max(high[ch], v);
            }
        }
        frames += n;
    };
    float mean[2] = {0, 0}, peak = 0.0f, in = 1.0f;
    const float out = TARGET / softLimit(1.0f, KNEE);
    std::vector<std::int16_t> pcm;
    auto write = [&](std::size_t, const float* lr, std::size_t n) {
        if (pcm.capacity() == 0) { // the first pass is over: its level sets the second's
            for (int ch = 0; ch < 2; ++ch) {
                mean[ch] =
                    static_cast<float>(sum[ch] / static_cast<double>(std::max<std::size_t>(frames, 1)));
                if (frames > 0)
                    peak = std::max({peak, std::fabs(high[ch] - mean[ch]), std::fabs(low[ch] - mean[ch])});
            }
            in = peak > 0.0f ? 1.0f / peak : 1.0f;
            pcm.reserve(frames * 2); // pages come as the blocks fill them
        }
        for (std::size_t i = 0; i < n * 2; ++i) {
            float s = lr[i] - mean[i % 2];
            if (peak > 0.0f) s = softLimit(s * in, KNEE) * out;
            s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
            pcm.push_back(static_cast<std::int16_t>(std::lrint(s * 32767.0f)));
        }
    };
    seq.renderBlocks(steps, true, level, write);
    return pcm;
}

Sequencer normalTune() {
    Sequencer seq(90.0f, 4);
    seq.setEcho(3.0f, 0.35f, 3000.0f);
    const std::array<Chord, 8> chords{{
        {{57, 60, 64}, 45}, // Am
        {{57, 60, 65}, 41}, // F
        {{55, 60, 64}, 48}, // C
        {{55, 59, 62}, 43}, // G
        {{57, 60, 64}, 45}, // Am
        {{57, 60, 65}, 41}, // F
        {{57, 62, 65}, 38}, // Dm
        {{56, 59, 64}, 40}, // E, leading back to Am
    }};

    int pad = seq.addTrack(Voice::Pad, 0.55f, 0.0f, 0.15f);
    addChords(seq, pad, chords, 0, 1.0f);

    int bass = seq.addTrack(Voice::Bass, 0.32f, 0.0f);
    int arp = seq.addTrack(Voice::Pluck, 0.3f, 0.35f, 0.4f);
    // Broken chord in eighths, one octave up: root, third, fifth, octave and back.
    constexpr std::array<int, 8> arpShape{0, 1, 2, 3, 2, 1, 0, 2};
    for (int b = 0; b < 8; ++b) {
        const Chord& c = chords[static_cast<std::size_t>(b)];
        seq.addNote(bass, {b * BAR, 6.0f, c.root, 1.0f});
        seq.addNote(bass, {b * BAR + 8, 6.0f, c.root, 0.8f});
        for (int k = 0; k < 8; ++k) {
            int i = arpShape[static_cast<std::size_t>(k)];
            float pitch = i == 3 ? c.notes[0] + 24.0f : c.notes[static_cast<std::size_t>(i)] + 12.0f;
            seq.addNote(arp, {b * BAR + k * 2, 1.5f, pitch, k % 2 == 0 ? 1.0f : 0.75f});
        }
    }

    int kick = seq.addTrack(Voice::Kick, 0.24f);
    int hat = seq.addTrack(Voice::Hat, 0.16f, -0.3f);
    for (int b = 0; b < 8; ++b) {
        seq.addPattern(kick, "X.......|x.......", b * BAR, 33.0f);
        seq.addPattern(hat, "..X...x.|..X...x.", b * BAR, 0.0f);
    }

    // A slow tune over the second half, its last note leading back to the A of bar one.
    int lead = seq.addTrack(Voice::Lead, 0.14f, -0.15f, 0.45f);
    constexpr std::array<Melody, 15> tune{{{0, 6, 76},
                                           {6, 2, 74},
                                           {8, 4, 72},
                                           {12, 4, 71},
                                           {16, 8, 69},
                                           {24, 8, 72},
                                           {32, 6, 74},
                                           {38, 2, 77},
                                           {40, 4, 76},
                                           {44, 4, 74},
                                           {48, 8, 71},
                                           {56, 3, 68},
                                           {59, 1, 69},
                                           {60, 2, 71},
                                           {62, 2, 68}}};
    for (const Melody& m : tune)
        seq.addNote(lead, {4 * BAR + m.step, m.length - 0.25f, m.pitch, 1.0f});

    return seq;
}

Sequencer fightTune() {
    Sequencer seq(140.0f, 4);
    seq.setEcho(3.0f, 0.3f, 3500.0f);
    const std::array<Chord, 8> chords{{
        {{52, 55, 59}, 28}, // Em
        {{52, 55, 59}, 28}, // Em
        {{52, 55, 60}, 24}, // C
        {{50, 54, 57}, 26}, // D
        {{52, 55, 59}, 28}, // Em
        {{52, 55, 59}, 28}, // Em
        {{52, 55, 60}, 24}, // C
        {{51, 54, 59}, 23}, // B, leading back to Em
    }};
    const int bars = 16;

    int kick = seq.addTrack(Voice::Kick, 0.9f);
    int snare = seq.addTrack(Voice::Snare, 0.55f, 0.05f, 0.08f);
    int hat = seq.addTrack(Voice::Hat, 0.22f, -0.35f);
    int openHat = seq.addTrack(Voice::OpenHat, 0.14f, -0.35f);
    int bass = seq.addTrack(Voice::Bass, 0.5f);
    int pad = seq.addTrack(Voice::Pad, 0.22f, 0.0f, 0.1f);
    for (int b = 0; b < bars; ++b) {
        int at = b * BAR;
        bool fill = b % 8 == 7, last = b == bars - 1;
        const char* kicks = last         ? "X...X...|X...X.XX"
                            : b % 2 == 1 ? "X...X...|X...X.x."
                                         : "X...X...|X...X...";
        seq.addPattern(kick, kicks, at, 33.0f);
        seq.addPattern(snare,
                       last   ? "....X...|X.x.XxXX"
                       : fill ? "....X...|....X.xX"
                              : "....X...|....X...",
                       at, 0.0f);
        seq.addPattern(hat, "x.X.x.X.|x.X.x.X.", at, 0.0f);
        if (b % 4 == 3) seq.addPattern(openHat, "........|......X.", at, 0.0f);
        // Driving eighths on the root, jumping an octave on the off-beat of beats two and four.
        const Chord& c = chords[static_cast<std::size_t>(b % 8)];
        for (int k = 0; k < 8; ++k) {
            float pitch = c.root + ((k == 3 || k == 7) ? 12.0f : 0.0f);
            seq.addNote(bass, {at + k * 2, 1.5f, pitch, k % 2 == 0 ? 1.0f : 0.8f});
        }
    }
    addChords(seq, pad, chords, 0, 1.0f);
    addChords(seq, pad, chords, 8, 1.0f);

    // A minor-pentatonic riff over the second eight bars.
    int lead = seq.addTrack(Voice::Lead, 0.26f, 0.2f, 0.35f);
    constexpr std::array<Melody, 26> riff{{
        {0, 2, 76},  {2, 1, 79},  {3, 1, 81},  {4, 3, 83},  {8, 2, 81},  {10, 2, 79}, {12, 4, 76},
        {16, 2, 74}, {18, 2, 76}, {20, 4, 79}, {24, 2, 76}, {26, 2, 74}, {28, 4, 71}, {32, 3, 72},
        {35, 1, 76}, {36, 4, 79}, {40, 2, 76}, {42, 2, 72}, {48, 3, 74}, {51, 1, 78}, {52, 4, 81},
        {56, 2, 78}, {58, 2, 75}, {60, 2, 71}, {62, 1, 75}, {63, 1, 78},
    }};
    for (int half = 0; half < 2; ++half)
        for (const Melody& m : riff)
            seq.addNote(lead, {8 * BAR + half * 4 * BAR + m.step, m.length - 0.2f, m.pitch, 1.0f});

    return seq;
}

constexpr int NORMAL_STEPS = 8 * BAR, FIGHT_STEPS = 16 * BAR;

} // namespace

PcmBuffer MusicLoops::normal() {
    return master(normalTune().render(NORMAL_STEPS, true));
}
PcmBuffer MusicLoops::fight() {
    return master(fightTune().render(FIGHT_STEPS, true));
}
std::vector<std::int16_t> MusicLoops::normal16() {
    return master16(normalTune(), NORMAL_STEPS);
}
std::vector<std::int16_t> MusicLoops::fight16() {
    return master16(fightTune(), FIGHT_STEPS);
}

} // namespace flail
