// Sequencer: a step grid at a tempo, with tracks of notes played by instrument voices, mixed to
// a stereo buffer with per-track gain, pan and echo send. Rendering a loop wraps every tail
// (notes and echoes) round to the start, so the buffer repeats without a seam.
#pragma once

#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/pcm_buffer.h"

#include <functional>
#include <string_view>
#include <vector>

namespace flail {

struct SequencerNote {
    int step = 0;             // start, in steps from the beginning
    float lengthSteps = 1.0f; // how long the key is held
    float pitch = 60.0f;      // MIDI note number (fractions allowed); the kick uses it too
    float velocity = 1.0f;    // linear gain 0..1
};

class Sequencer {
  public:
    /// `bpm` beats per minute and `stepsPerBeat` grid steps per beat (4 = sixteenths). Values
    /// that are not positive are logged and replaced by 120 and 4.
    explicit Sequencer(float bpm, int stepsPerBeat = 4);

    /// A new track; returns its index. `pan` -1 (left) .. 1 (right); `echoSend` 0..1.
    int addTrack(Voice voice, float gain = 1.0f, float pan = 0.0f, float echoSend = 0.0f);
    /// One note on `track` (an unknown track index is logged and ignored).
    void addNote(int track, const SequencerNote& note);
    /// A drum-machine line from `firstStep`: 'X' a hit at `velocity`, 'x' a softer hit (60 %),
    /// '.' or '-' a rest; '|' and spaces are ignored. Each hit lasts one step.
    void addPattern(int track, std::string_view pattern, int firstStep, float pitch, float velocity = 1.0f);
    /// The shared stereo echo: `delaySteps` on the left, 4/3 of it on the right.
    void setEcho(float delaySteps, float feedback, float dampingHz = 3500.0f);

    double stepSeconds() const { return stepSeconds_; }
    /// Frame at which `step` starts.
    std::size_t frameOf(double step) const;
    /// Mixes every track into a new stereo buffer (unnormalised). With `loop`, the buffer is
    /// exactly `steps` long and tails wrap to its start; otherwise it runs until the last tail ends.
    PcmBuffer render(int steps, bool loop) const;
    /// The same mix a block at a time, in order, never holding the whole of it: `sink` gets each
    /// block's first frame, its interleaved stereo samples and its frame count (the samples equal
    /// render()'s, bit for bit). With `then`, the whole mix goes to `sink` first and then again
    /// to `then` (a first look at its level, then the output), over notes rendered once; in the
    /// last pass each note's samples are let go as soon as the mix is past its last use.
    using BlockSink = std::function<void(std::size_t first, const float* stereo, std::size_t frames)>;
    void renderBlocks(int steps, bool loop, const BlockSink& sink, const BlockSink& then = nullptr) const;
    static constexpr std::size_t BLOCK_FRAMES = 8192;

  private:
    struct Track {
        Voice voice;
        float gain, pan, echoSend;
        std::vector<SequencerNote> notes;
    };

    double stepSeconds_;
    float echoSteps_ = 0.0f;
    float echoFeedback_ = 0.0f;
    float echoDamping_ = 3500.0f;
    std::vector<Track> tracks_;
};

} // namespace flail
