// Writing a battle down as it goes, and playing one back.
#include "program/fight_recorder.h"

#include "core/data.h"
#include "core/game_options.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/web.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "program/version.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>

namespace flail {
namespace {
// Turns a battle into lines of text and later drives the game from them again. The recorder
// collects a frame's input in pending_, and endFrame writes it ahead of that frame's own line;
// equal frames without input are counted into one run. A checkpoint adds the frame count, the
// fixed steps, a pose hash and the running hash of the text before it, then flushes the waiting
// lines to the files. The replayer walks the recorded frames, injects their input in pollEvents,
// compares checkpoints in endFrame and stops at the first difference.
constexpr long long CHECKPOINT_FRAMES = 60;

/// Appends a line made by snprintf to `out` (kept storage: nothing is allocated in a frame).
template <class... A> void append(std::string& out, const char* format, A... args) {
    // snprintf returns the length the text would have had, which may exceed the buffer; the min
    // below caps it at the 127 characters really there, and a negative return (a format error)
    // appends nothing.
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n > 0) out.append(buf, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)));
}

// Pads to 16 digits, since hex64 on the reading side refuses any other length: 255 becomes
// 00000000000000ff.
std::string hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}
} // namespace

// ---- recording -------------------------------------------------------------------------------

FightRecorder::FightRecorder(std::filesystem::path archiveDir, std::filesystem::path extraFile, bool sixtieth)
    : archiveDir_(std::move(archiveDir)), extraFile_(std::move(extraFile)), sixtieth_(sixtieth) {
    // Reserved up front, and later emptied with clear(), which keeps the capacity, so that
    // ordinary frames append without allocating.
    buffer_.reserve(1 << 16);
    pending_.reserve(1 << 12);
    frameLine_.reserve(64);
}

// A battle still open gets no "end" line and its lines since the last checkpoint are not written;
// it reads back as a recording that was cut off.
FightRecorder::~FightRecorder() {
    close();
}

// Every recorded line must go through here: the reader hashes each line with its newline, so text
// put into buffer_ by another way would break the next checkpoint's sum.
void FightRecorder::line(std::string_view text) {
    buffer_ += text;
    buffer_ += '\n';
    chain_ = fnv1a(chain_, text);
    chain_ = fnv1a(chain_, "\n");
}

void FightRecorder::fightBegins(const FightIdentity& identity) {
    // A battle that began without the previous one ending leaves that one's files as they stood at
    // its last checkpoint.
    close();
    std::error_code ec;
    if (!archiveDir_.empty()) {
        std::filesystem::path file = FightArchive::next(archiveDir_);
        files_[0] = std::fopen(file.string().c_str(), "wb");
        if (!files_[0]) Log::warning("record: cannot write " + file.string() + "; this battle is not kept");
    }
    if (!extraFile_.empty()) {
        files_[1] = std::fopen(extraFile_.string().c_str(), "wb");
        if (!files_[1]) Log::error("record: cannot write " + extraFile_.string());
    }
    // One open file is enough to record. With none, the state stays Idle and the other callbacks
    // do nothing for this battle.
    if (!files_[0] && !files_[1]) return;
    buffer_.clear();
    chain_ = FNV_START;
    line(FightRecording::FORMAT_LINE);
    line(std::string("version ") + buildVersion());
    line("seed " + std::to_string(Random::currentSeed()));
    // The identity counts levels from 0 and the file from 1: level 4 is written as "battle level
    // 5". The reader accepts nothing below 1, and the replayer adds the 1 again when it compares.
    line(identity.mode == FightIdentity::Mode::Endless
             ? std::string("battle endless")
             : "battle level " + std::to_string(identity.level + 1));
    line("character " + std::to_string(Data::getCharacterPlayer1()));
    line(std::string("guide ") + (Data::isUserGuideFinish() ? "1" : "0"));
    line(std::string("demo ") + (gameOptions().demo ? "1" : "0"));
    line("size " + std::to_string(Screen::width()) + " " + std::to_string(Screen::height()));
    frames_ = 0;
    // Steps are counted from the battle's start, so a replay can compare them however many steps
    // its own run made before.
    baseSteps_ = Time::fixedStepCount();
    stepsDone_ = 0;
    lastReal_ = Time::frameRealtime();
    runCount_ = 0;
    pending_.clear();
    checkpointDue_ = false;
    adsReady_ = false;
    for (int i = 0; i < 4; ++i)
        steerKeys_[i] = Input::steerKeyHeld(static_cast<SteerKey>(i));
    // The keys and axes as they are now are what the first pollEvents compares with; a "t" line is
    // written only for a change from them.
    axes_[0] = Input::gamepadAxes().x;
    axes_[1] = Input::gamepadAxes().y;
    // Needs the zeroed counters above: it writes "c 0 0", a zero pose and the hash of the header
    // lines.
    checkpoint(false); // seals the header
    state_ = State::Armed;
}

void FightRecorder::appPaused(bool paused) {
    // Only queued here: the line goes out with the frame that ends next, because the reader ties
    // input to the frame line that follows it.
    if (state_ != State::Idle) pending_ += paused ? "a 1\n" : "a 0\n";
}

void FightRecorder::pollEvents(Engine&) {
    if (state_ == State::Idle) return;
    // endFrame counts nothing while the state is Armed, so the first recorded frame is one whose
    // input was read here.
    state_ = State::Recording;
    // The step count at this point of the frame; it goes out behind '@' and the replayer compares
    // it at the same point, before it injects the input.
    stepsBefore_ = Time::fixedStepCount() - baseSteps_;
    for (const PointerEvent& e : Input::pointerEvents()) {
        const char* verb = e.phase == PointerPhase::Down ? "d" : e.phase == PointerPhase::Move ? "m" : "u";
        // Nine significant digits bring a float back bit for bit; fewer could move a touch
        // slightly and send the replayed fight another way.
        append(pending_, "%s %.9g %.9g\n", verb, static_cast<double>(e.position.x),
               static_cast<double>(e.position.y));
    }
    if (Input::keyDown(Key::Back)) pending_ += "k back\n";
    if (Input::keyDown(Key::Pause)) pending_ += "k pause\n";
    bool changed = false;
    bool keys[4];
    for (int i = 0; i < 4; ++i) {
        keys[i] = Input::steerKeyHeld(static_cast<SteerKey>(i));
        changed = changed || keys[i] != steerKeys_[i];
        steerKeys_[i] = keys[i];
    }
    Vec2 axes = Input::gamepadAxes();
    // The axes are compared exactly: the smallest stick movement makes a new line. Each line
    // carries all four keys and both axes, not just what changed.
    changed = changed || axes.x != axes_[0] || axes.y != axes_[1];
    axes_[0] = axes.x;
    axes_[1] = axes.y;
    if (changed)
        append(pending_, "t %d %d %d %d %.9g %.9g\n", keys[0], keys[1], keys[2], keys[3],
               static_cast<double>(axes.x), static_cast<double>(axes.y));
}

// Writes the counted frames as one line: 37 equal frames become "f 1/60 x37", a single one just "f
// 1/60". It has to run before any other line is added, or those earlier frames would end up behind
// it.
void FightRecorder::flushRun() {
    if (runCount_ == 0) return;
    frameLine_.clear();
    if (runCount_ == 1)
        append(frameLine_, "f %s", runDelta_);
    else
        append(frameLine_, "f %s x%lld", runDelta_, runCount_);
    line(frameLine_);
    runCount_ = 0;
}

void FightRecorder::endFrame(Engine&) {
    if (state_ != State::Recording) return;
    ++frames_;
    // Each length is measured from the end of the previous frame, or from the battle's start for
    // the first. A gap of 0.016683 s is written as 16683; a gap rounding to 0 becomes 1, as the
    // reader refuses 0.
    double real = Time::frameRealtime();
    char delta[24];
    if (sixtieth_)
        std::snprintf(delta, sizeof delta, "1/60");
    else // a frame is never empty
        std::snprintf(delta, sizeof delta, "%lld", std::max(1LL, std::llround((real - lastReal_) * 1e6)));
    lastReal_ = real;
    // Looked up each frame only until the status is answered; then a single "n" joins this frame's
    // input and the search stops for the rest of the battle.
    if (!adsReady_) {
        AdsTovak* ads = Engine::get().findObjectOfType<AdsTovak>();
        adsReady_ = ads && ads->statusDone();
        if (adsReady_) pending_ += "n\n";
    }
    if (!pending_.empty()) {
        // A frame with input breaks the run. The order is the older frames first, then the input
        // lines, then their "f" line, since the reader hands waiting input to the next frame line
        // it meets.
        flushRun();
        // The input lines, each hashed as it goes in.
        std::string_view all = pending_;
        size_t at = 0;
        while (at < all.size()) {
            // The newline is always found, because everything put into pending_ ends with one;
            // line() adds it again.
            size_t nl = all.find('\n', at);
            line(all.substr(at, nl - at));
            at = nl + 1;
        }
        pending_.clear();
        frameLine_.clear();
        append(frameLine_, "f %s @%lld", delta, stepsBefore_);
        // Such a frame never joins a run: the reader allows the third word to be either '@' with a
        // step count or 'x' with a repeat, and takes no repeat for a frame with input.
        line(frameLine_);
    } else if (runCount_ > 0 && std::strcmp(delta, runDelta_) == 0) {
        // Lengths are compared as text, so measured frames join only when they last the same
        // number of microseconds.
        ++runCount_;
    } else {
        flushRun();
        std::snprintf(runDelta_, sizeof runDelta_, "%s", delta);
        runCount_ = 1;
    }
    // Kept for fightEnds, which comes during a later frame when more steps may have run than the
    // recorded frames account for.
    stepsDone_ = Time::fixedStepCount() - baseSteps_;
    // Besides every 60th frame, the end of the fight asks for one through fightFinished, so that
    // the result line is soon sealed.
    if (checkpointDue_ || frames_ % CHECKPOINT_FRAMES == 0) {
        checkpoint(true);
        checkpointDue_ = false;
    }
}

void FightRecorder::fightLine(const std::string& text, bool) {
    // Of the session's lines only the result is recorded; the replayer compares it with its own,
    // character for character.
    if (state_ == State::Idle || text.rfind("result:", 0) != 0) return;
    flushRun();
    line("r " + text);
}

void FightRecorder::checkpoint(bool withPose) {
    // The run goes first, so that the frames counted here all have their lines in front of the
    // checkpoint.
    flushRun();
    uint64_t pose = withPose ? poseFingerprint(scratch_) : 0;
    // Without a pose the steps are those of the last finished frame, and the pose is written as
    // zeros, which the replayer takes as nothing to compare.
    long long steps = withPose ? Time::fixedStepCount() - baseSteps_ : stepsDone_;
    std::string text =
        "c " + std::to_string(frames_) + " " + std::to_string(steps) + " " + hex(pose) + " " + hex(chain_);
    line(text);
    flush();
}

void FightRecorder::flush() {
    for (std::FILE* f : files_)
        if (f) {
            std::fwrite(buffer_.data(), 1, buffer_.size(), f);
            // Pushes the data out of the C library's buffer, so a crash of the program costs at
            // most the lines since this checkpoint.
            std::fflush(f);
        }
    buffer_.clear();
}

void FightRecorder::fightEnds() {
    if (state_ == State::Idle) return;
    // The frame under way (the one leaving the battle) is not part of it: its steps ran, but
    // its bodies are going. The last checkpoint seals what came before; no pose to compare.
    pending_.clear();
    checkpoint(false);
    // Must directly follow a checkpoint: the reader refuses an end with unsealed lines before it.
    line("end");
    flush();
    close();
    ++written_;
}

void FightRecorder::close() {
    for (std::FILE*& f : files_)
        if (f) {
            std::fclose(f);
            f = nullptr;
        }
    // Idle makes the callbacks return early until the next fightBegins; calling close() twice does
    // no harm, as the closed handles are null.
    state_ = State::Idle;
}

// ---- replaying -------------------------------------------------------------------------------

FightReplayer::FightReplayer(FightRecording recording, std::string name)
    : rec_(std::move(recording)), name_(std::move(name)) {
    check_ = 1; // the first checkpoint seals the header
    // A single frame measured in microseconds marks the whole recording as made in a window.
    for (const RecordedFrame& f : rec_.frames)
        windowed_ = windowed_ || !f.sixtieth;
}

// Only looks at the current frame; endFrame moves on. A frame of 16683 microseconds gives
// 0.016683, and on false `seconds` is left as it was.
bool FightReplayer::nextFrame(double& seconds) const {
    if (stopped_ || frame_ >= rec_.frames.size()) return false;
    const RecordedFrame& f = rec_.frames[frame_];
    seconds = f.sixtieth ? 1.0 / 60.0 : static_cast<double>(f.micros) * 1e-6;
    return true;
}

void FightReplayer::fightBegins(const FightIdentity& identity) {
    if (++battles_ > 1) {
        stopped_ = true; // the recorded battle led to another one: the recording ends there
        App::quit();
        return;
    }
    bool same = rec_.endless
                    ? identity.mode == FightIdentity::Mode::Endless
                    : identity.mode == FightIdentity::Mode::Level && identity.level + 1 == rec_.level;
    if (!same) fail("the battle that loaded is " + identity.name() + ", not the recorded one");
    // Replayed steps are counted from here, as the recorder does, so both counts start at 0 with
    // the battle.
    baseSteps_ = Time::fixedStepCount();
}

void FightReplayer::pollEvents(Engine& engine) {
    if (stopped_ || frame_ >= rec_.frames.size()) return;
    const RecordedFrame& f = rec_.frames[frame_];
    // The simulated network's cards close by themselves headless and wait for a tap in a window:
    // as where the fight was recorded, wherever it plays again.
    if (SimulatedAdNetwork* network = SimulatedAdNetwork::active()) network->settings.autoFinish = !windowed_;
    long long steps = Time::fixedStepCount() - baseSteps_;
    // Checked before any input goes in: a frame recorded with @120 must arrive when exactly 120
    // fixed steps have run, else the input would act on another moment of the fight.
    if (f.steps >= 0 && f.steps != steps) {
        fail("frame " + std::to_string(frame_ + 1) + " came at fixed step " + std::to_string(steps) +
             ", recorded at " + std::to_string(f.steps));
        return;
    }
    using K = RecordedInput::Kind;
    for (const RecordedInput& in : f.inputs) {
        switch (in.kind) {
        case K::Down:
            Input::injectPress(in.point);
            break;
        case K::Move:
            Input::injectMove(in.point);
            break;
        case K::Up:
            Input::injectRelease(in.point);
            break;
        case K::Back:
            Input::injectKey(Key::Back);
            break;
        case K::Pause:
            Input::injectKey(Key::Pause);
            break;
        case K::Steer:
            // The line holds the full steering state, so all four keys are set, the released ones
            // included.
            for (int i = 0; i < 4; ++i)
                Input::injectSteerKey(static_cast<SteerKey>(i), in.keys[i]);
            Input::injectGamepadStick(in.axes);
            break;
        case K::Background:
        case K::Foreground:
            engine.broadcastApplicationPause(in.kind == K::Background);
            break;
        case K::AdsReady: {
            // The recorded run had its status answer in this frame: let ours arrive first
            // (real time; a status server that never answers is given up after a while).
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            for (Web::update(); Web::activeCount() > 0 && std::chrono::steady_clock::now() < until;
                 Web::update())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            break;
        }
        }
    }
}

void FightReplayer::endFrame(Engine&) {
    if (stopped_ || battles_ == 0) return;
    ++frame_;
    // A loop, since two checkpoints can share a frame count: a battle left right after frame 120
    // has the regular one and the closing one from fightEnds.
    while (check_ < rec_.checks.size() && rec_.checks[check_].frames == static_cast<long long>(frame_)) {
        const RecordedCheckpoint& c = rec_.checks[check_++];
        long long steps = Time::fixedStepCount() - baseSteps_;
        if (c.steps != steps) {
            fail("after frame " + std::to_string(frame_) + " the fight had run " + std::to_string(steps) +
                 " fixed steps, the recording " + std::to_string(c.steps));
            return;
        }
        // Steps are compared first, because bodies after a different number of steps would differ
        // anyway and the step message says more.
        if (c.pose != 0 && c.pose != poseFingerprint(scratch_)) {
            fail("after frame " + std::to_string(frame_) + " (fixed step " + std::to_string(steps) +
                 ") the bodies stand elsewhere than recorded: the fight went another way");
            return;
        }
    }
    if (frame_ >= rec_.frames.size()) {
        stopped_ = true;
        App::quit();
    }
}

void FightReplayer::fightLine(const std::string& text, bool printed) {
    if (text.rfind("result:", 0) != 0) return;
    result_ = text;
    if (!printed) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
    // A recording cut off before its result has none to compare, and then any result passes.
    if (!rec_.result.empty() && text != rec_.result)
        fail("the replay's result differs: '" + rec_.result + "' was recorded");
}

void FightReplayer::fightEnds() {
    if (battles_ == 1 && !stopped_ && frame_ < rec_.frames.size())
        Log::warning("replay: the battle ended before the recording did");
}

void FightReplayer::fail(const std::string& why) {
    // The first failure is the one reported; later ones are mostly its consequences. stopped_
    // makes nextFrame return false, so no more frames are played.
    if (!failure_.empty()) return;
    failure_ = why;
    stopped_ = true;
    App::quit();
}

int FightReplayer::finish() {
    if (!failure_.empty()) {
        std::fprintf(stderr, "flail: replay %s: %s\n", name_.c_str(), failure_.c_str());
        return 2;
    }
    std::string how = rec_.complete ? "the whole recording"
                                    : "the recording up to its last checkpoint (it was cut off; " +
                                          std::to_string(rec_.droppedLines) + " lines after it dropped)";
    // check_ started at 1, so the number printed includes the header's checkpoint.
    std::printf("replay: %zu frames, %zu checkpoints matched, %s\n", frame_, check_, how.c_str());
    if (rec_.result.empty() && result_.empty()) std::printf("replay: the recording ends before the result\n");
    std::fflush(stdout);
    return 0;
}

} // namespace flail
