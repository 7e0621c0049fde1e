// FightRecording: a battle written down so that it can be played again — the build's version,
// the run's seed, which battle, the character, and every frame's length with the input that came
// in during it (finger, keys, steering, the app leaving and coming back), so a replay takes the
// same path through the UI to the player's fighter at the same fixed step. One text line each:
//
//   flail fight 1                  format
//   version 0.9.0                  the build that wrote it (another build refuses it)
//   seed 7 / battle level 5 / character 2 / guide 1 / demo 0 / size 1280 720
//   d 640 360  m 700 362  u 700 362   finger down, move, up (game-area pixels, y up)
//   k back / k pause               a key went down
//   t 0 1 0 0 0 0                  the steering keys held (left right up down) and the gamepad stick
//   a 1 / a 0                      the app went to the background / came back
//   n                              the status request was answered and the ad network started
//                                  (its cards stop time and take taps: a replay waits for its
//                                  own answer before this frame)
//   f 1/60 @123                    a frame of 1/60 s (or of N microseconds), @: the fight's fixed
//                                  steps before it; the lines above it came in during it
//   f 16667 x40                    40 more frames of that length with no input
//   r result: victory after 14.8 s, stars 3
//   c 600 500 0123abcd... 89ef...  checkpoint: after 600 frames, 500 steps, the bodies' pose
//                                  hash, and the FNV-1a hash of every byte before this line
//   end
//
// The file is written as the fight goes and flushed at each checkpoint. A reader trusts nothing
// past the last checkpoint whose hash matches (a crash's cut-off tail is dropped); any other
// damage, an edited line included, makes the hash of the next checkpoint wrong and the whole
// recording is refused before a frame is played. The pose hash then catches a replay that goes
// another way (another build's physics, a fault): it stops with a line instead of a wrong fight.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

struct RecordedInput {
    enum class Kind { Down, Move, Up, Back, Pause, Steer, Background, Foreground, AdsReady };
    Kind kind = Kind::Down;
    Vec2 point;     // Down, Move, Up: game-area pixels
    bool keys[4]{}; // Steer: left, right, up, down held
    Vec2 axes;      // Steer: the gamepad stick
};

struct RecordedFrame {
    bool sixtieth = true; // 1/60 s, else `micros`
    long long micros = 0;
    long long steps = -1; // fixed steps of the fight before it (-1: not written)
    std::vector<RecordedInput> inputs;
};

struct RecordedCheckpoint {
    long long frames = 0; // after this many frames
    long long steps = 0;
    uint64_t pose = 0;
};

struct FightRecording {
    static constexpr const char* FORMAT_LINE = "flail fight 1";

    std::string version;
    uint32_t seed = 0;
    bool endless = false;
    int level = 1; // numbered from 1
    int character = 0;
    bool guideDone = true;
    bool demo = false;
    int width = 1280, height = 720;
    std::vector<RecordedFrame> frames;      // up to the last sound checkpoint
    std::vector<RecordedCheckpoint> checks; // in order; the first is at frame 0 (the build)
    std::string result;                     // the referee's result line, when it came
    bool complete = false;                  // the end line was there (not cut off)
    int droppedLines = 0;                   // the cut-off tail after the last checkpoint
};

struct RecordingRead {
    std::optional<FightRecording> recording;
    std::string error; // one line: why it is refused
};

/// Reads and checks a whole recording; `version` is this build's.
RecordingRead readRecording(std::string_view text, std::string_view version);

/// The FNV-1a 64 hash the checkpoints carry, continued over `bytes`.
uint64_t fnv1a(uint64_t hash, std::string_view bytes);
constexpr uint64_t FNV_START = 1469598103934665603ull;

/// The physics world's fingerprint: every live body's pose and velocity, bit for bit, in the
/// engine's order, and the time scale. `scratch` keeps its storage between calls.
class Rigidbody2D;
uint64_t poseFingerprint(std::vector<Rigidbody2D*>& scratch);

/// The kept recordings: the data folder's "fights" folder, newest last.
class FightArchive {
  public:
    static constexpr int KEPT = 5;
    static std::filesystem::path folder(const std::filesystem::path& dataDir);
    /// The recordings there, oldest first (by their number).
    static std::vector<std::filesystem::path> list(const std::filesystem::path& dataDir);
    /// A name for a new recording; the oldest ones are removed so that at most KEPT remain
    /// with the new one.
    static std::filesystem::path next(const std::filesystem::path& dataDir);
};

} // namespace flail
