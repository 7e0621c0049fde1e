// Sequencer mixing. Identical notes (same voice, pitch, length and noise variant) are rendered
// once and reused, which is what keeps a 30 s loop cheap: most of it is repeated drum hits.
#include "engine/audio/synth/sequencer.h"

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <tuple>

namespace flail {
namespace {
constexpr int NOISE_VARIANTS = 4; // drum hits cycle through a few noise seeds so repeats are not identical
// Freed notes go back to the system as the last pass lets them go, so the clip it writes grows in
// their place: glibc keeps a thread's freed blocks resident until asked to give them back.
constexpr std::size_t RETURN_BYTES = 1 << 20;
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace

Sequencer::Sequencer(float bpm, int stepsPerBeat) {
    if (!(bpm > 0.0f) || stepsPerBeat <= 0) {
        Log::warning("Sequencer: tempo " + std::to_string(bpm) + " bpm with " + std::to_string(stepsPerBeat) +
                     " steps per beat is invalid, using 120 bpm in sixteenths");
        bpm = 120.0f;
        stepsPerBeat = 4;
    }
    stepSeconds_ = 60.0 / (static_cast<double>(bpm) * stepsPerBeat);
}

int Sequencer::addTrack(Voice voice, float gain, float pan, float echoSend) {
    tracks_.push_back({voice, gain, std::clamp(pan, -1.0f, 1.0f), std::clamp(echoSend, 0.0f, 1.0f), {}});
    return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::addNote(int track, const SequencerNote& note) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        Log::warning("Sequencer: no track " + std::to_string(track) + ", note dropped");
        return;
    }
    if (note.step < 0) {
        Log::warning("Sequencer: note at negative step " + std::to_string(note.step) + " dropped");
        return;
    }
    tracks_[static_cast<std::size_t>(track)].notes.push_back(note);
}

void Sequencer::addPattern(int track, std::string_view pattern, int firstStep, float pitch, float velocity) {
    int step = firstStep;
    for (char c : pattern) {
        if (c == '|' || c == ' ') continue;
        if (c == 'X' || c == 'x') addNote(track, {step, 1.0f, pitch, c == 'X' ? velocity : velocity * 0.6f});
        ++step;
    }
}

void Sequencer::setEcho(float delaySteps, float feedback, float dampingHz) {
    echoSteps_ = std::max(delaySteps, 0.0f);
    echoFeedback_ = feedback;
    echoDamping_ = dampingHz;
}

std::size_t Sequencer::frameOf(double step) const {
    return static_cast<std::size_t>(
        std::llround(std::max(step, 0.0) * stepSeconds_ * PcmBuffer::SAMPLE_RATE));
}

PcmBuffer Sequencer::render(int steps, bool loop) const {
    using Key = std::tuple<int, float, std::size_t, int>;
    std::map<Key, std::vector<float>> cache;
    auto noteSamples = [&](Voice voice, const SequencerNote& n, int variant) -> const std::vector<float>& {
        std::size_t gateFrames = frameOf(n.lengthSteps);
        Key key{static_cast<int>(voice), n.pitch, gateFrames, variant};
        auto it = cache.find(key);
        if (it == cache.end()) {
            float gate = static_cast<float>(gateFrames) / PcmBuffer::SAMPLE_RATE;
            auto seed = static_cast<std::uint64_t>(static_cast<int>(voice) * 7919 + variant * 104729 + 17);
            it = cache.emplace(key, Instruments::render(voice, midiToHz(n.pitch), gate, seed)).first;
        }
        return it->second;
    };

    std::size_t length = frameOf(std::max(steps, 0));
    if (!loop) {
        for (const Track& t : tracks_)
            for (const SequencerNote& n : t.notes)
                length = std::max(length, frameOf(n.step) + noteSamples(t.voice, n, 0).size());
        length += frameOf(echoSteps_) * (echoSteps_ > 0 && echoFeedback_ > 0 ? 8 : 0);
    }
    PcmBuffer out(2, length);
    if (length == 0) return out;
    std::vector<float> echoBus(echoSteps_ > 0.0f ? length : 0, 0.0f);

    for (const Track& t : tracks_) {
        float angle = (t.pan + 1.0f) * 0.25f * 3.14159265f;
        float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
        int hit = 0;
        for (const SequencerNote& n : t.notes) {
            if (loop && n.step >= steps) continue;
            int variant = Instruments::usesNoise(t.voice) ? hit++ % NOISE_VARIANTS : 0;
            const std::vector<float>& s = noteSamples(t.voice, n, variant);
            float g = t.gain * n.velocity;
            std::size_t pos = frameOf(n.step) % length;
            // Copy in contiguous runs: up to the end of the buffer, then (looping) from its start.
            for (std::size_t done = 0; done < s.size();) {
                std::size_t run = std::min(s.size() - done, length - pos);
                float* lr = &out.at(pos, 0);
                for (std::size_t i = 0; i < run; ++i) {
                    float v = s[done + i] * g;
                    lr[2 * i] += v * gl;
                    lr[2 * i + 1] += v * gr;
                }
                if (!echoBus.empty() && t.echoSend > 0.0f)
                    for (std::size_t i = 0; i < run; ++i)
                        echoBus[pos + i] += s[done + i] * g * t.echoSend;
                done += run;
                pos = 0;
                if (!loop) break;
            }
        }
    }

    if (!echoBus.empty()) {
        float delay = static_cast<float>(echoSteps_ * stepSeconds_);
        for (int ch = 0; ch < 2; ++ch) {
            Echo echo(ch == 0 ? delay : delay * 4.0f / 3.0f, echoFeedback_, 0.7f, echoDamping_, 0.0f);
            std::vector<float> wet = echoBus;
            if (loop) {
                // The repeats have died away below -80 dB after this many delays.
                double repeats =
                    echoFeedback_ > 0.01f ? std::ceil(std::log(1e-4) / std::log(echoFeedback_)) : 1.0;
                processLooped(
                    wet, echo,
                    static_cast<std::size_t>((repeats + 1) * delay * 4 / 3 * PcmBuffer::SAMPLE_RATE));
            } else {
                for (float& v : wet)
                    v = echo.process(v);
            }
            for (std::size_t i = 0; i < length; ++i)
                out.at(i, ch) += wet[i];
        }
    }
    return out;
}

void Sequencer::renderBlocks(int steps, bool loop, const BlockSink& sink, const BlockSink& then) const {
    using Key = std::tuple<int, float, std::size_t, int>;
    // Each distinct note once; `lastUse` is the frame its last placing ends at (NEVER: it wraps
    // round the loop's end, so the pass's last block needs it too).
    constexpr std::size_t NEVER = std::numeric_limits<std::size_t>::max();
    struct Note {
        std::vector<float> samples;
        std::size_t lastUse = 0;
    };
    std::vector<Note> notes;
    std::map<Key, std::size_t> cache;
    auto noteIndex = [&](Voice voice, const SequencerNote& n, int variant) {
        std::size_t gateFrames = frameOf(n.lengthSteps);
        Key key{static_cast<int>(voice), n.pitch, gateFrames, variant};
        auto it = cache.find(key);
        if (it == cache.end()) {
            float gate = static_cast<float>(gateFrames) / PcmBuffer::SAMPLE_RATE;
            auto seed = static_cast<std::uint64_t>(static_cast<int>(voice) * 7919 + variant * 104729 + 17);
            notes.push_back({Instruments::render(voice, midiToHz(n.pitch), gate, seed), 0});
            it = cache.emplace(key, notes.size() - 1).first;
        }
        return it->second;
    };
    // Every note once, in render()'s order: its samples, gains and place.
    struct Placed {
        std::size_t note;
        float g, gl, gr, send;
        std::size_t pos;
    };
    std::vector<Placed> placed;
    std::size_t length = frameOf(std::max(steps, 0));
    for (const Track& t : tracks_) {
        float angle = (t.pan + 1.0f) * 0.25f * 3.14159265f;
        float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
        int hit = 0;
        for (const SequencerNote& n : t.notes) {
            if (loop && n.step >= steps) continue;
            int variant = Instruments::usesNoise(t.voice) ? hit++ % NOISE_VARIANTS : 0;
            std::size_t note = noteIndex(t.voice, n, variant);
            placed.push_back({note, t.gain * n.velocity, gl, gr, t.echoSend, frameOf(n.step)});
            if (!loop) length = std::max(length, frameOf(n.step) + notes[note].samples.size());
        }
    }
    if (!loop) length += frameOf(echoSteps_) * (echoSteps_ > 0 && echoFeedback_ > 0 ? 8 : 0);
    if (length == 0) return;
    for (Placed& p : placed) {
        p.pos %= length;
        Note& note = notes[p.note];
        const std::size_t end = p.pos + note.samples.size();
        note.lastUse = loop && end > length ? NEVER : std::max(note.lastUse, end);
    }
    const bool echo = echoSteps_ > 0.0f;

    // Mixes frames [first, first + frames) into `lr` (stereo, may be null) and `send` (the echo bus).
    auto mix = [&](std::size_t first, std::size_t frames, float* lr, float* send) {
        for (const Placed& p : placed) {
            const std::vector<float>& s = notes[p.note].samples;
            // Copies wrap round the loop: sample j sits at p.pos + j - w * length.
            for (std::size_t w = 0; w == 0 || (loop && w * length + first < p.pos + s.size()); ++w) {
                const std::size_t origin = w * length + first; // frame `first` of this pass, in note time
                if (origin + frames <= p.pos || origin >= p.pos + s.size()) continue;
                const std::size_t j0 = origin > p.pos ? origin - p.pos : 0;
                const std::size_t j1 = std::min(s.size(), origin + frames - p.pos);
                const std::size_t at = p.pos + j0 - origin;
                if (lr)
                    for (std::size_t j = j0; j < j1; ++j) {
                        float v = s[j] * p.g;
                        lr[2 * (at + j - j0)] += v * p.gl;
                        lr[2 * (at + j - j0) + 1] += v * p.gr;
                    }
                if (send && p.send > 0.0f)
                    for (std::size_t j = j0; j < j1; ++j)
                        send[at + j - j0] += s[j] * p.g * p.send;
            }
        }
    };

    float delay = static_cast<float>(echoSteps_ * stepSeconds_);
    std::vector<float> lr(BLOCK_FRAMES * 2), send(BLOCK_FRAMES);
    std::size_t released = 0; // bytes of notes let go since memory last went back
    auto pass = [&](const BlockSink& out, bool last) {
        Echo left(delay > 0 ? delay : 1.0f, echoFeedback_, 0.7f, echoDamping_, 0.0f);
        Echo right(delay > 0 ? delay * 4.0f / 3.0f : 1.0f, echoFeedback_, 0.7f, echoDamping_, 0.0f);
        if (echo && loop) {
            // As processLooped: each echo first hears the loop's last stretch, so the start carries
            // the repeats its end leaves behind.
            double repeats =
                echoFeedback_ > 0.01f ? std::ceil(std::log(1e-4) / std::log(echoFeedback_)) : 1.0;
            auto warm = static_cast<std::size_t>((repeats + 1) * delay * 4 / 3 * PcmBuffer::SAMPLE_RATE);
            warm = std::min(warm, length);
            for (std::size_t first = length - warm; first < length; first += BLOCK_FRAMES) {
                std::size_t frames = std::min(BLOCK_FRAMES, length - first);
                std::fill(send.begin(), send.begin() + static_cast<long>(frames), 0.0f);
                mix(first, frames, nullptr, send.data());
                for (std::size_t i = 0; i < frames; ++i) {
                    left.process(send[i]);
                    right.process(send[i]);
                }
            }
        }
        for (std::size_t first = 0; first < length; first += BLOCK_FRAMES) {
            std::size_t frames = std::min(BLOCK_FRAMES, length - first);
            std::fill(lr.begin(), lr.begin() + static_cast<long>(frames * 2), 0.0f);
            std::fill(send.begin(), send.begin() + static_cast<long>(frames), 0.0f);
            mix(first, frames, lr.data(), echo ? send.data() : nullptr);
            if (echo)
                for (std::size_t i = 0; i < frames; ++i) {
                    lr[2 * i] += left.process(send[i]);
                    lr[2 * i + 1] += right.process(send[i]);
                }
            out(first, lr.data(), frames);
            if (last) { // what no later block reads goes now: the notes never all wait at once
                for (Note& n : notes)
                    if (n.lastUse <= first + frames && !n.samples.empty()) {
                        released += n.samples.capacity() * sizeof(float);
                        std::vector<float>().swap(n.samples);
                    }
                if (released >= RETURN_BYTES) {
                    returnFreedMemory();
                    released = 0;
                }
            }
        }
    };
    pass(sink, !then);
    if (then) pass(then, true);
}

} // namespace flail
