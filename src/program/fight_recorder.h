// FightRecorder and FightReplayer: the two FightSession watchers the program may set. The
// recorder writes every battle (see fight_recording.h) into the data folder's kept recordings
// and, with --record FILE, into FILE too; the replayer plays one recording again: it drives the
// frames' lengths, hands each frame its recorded input through the same input path a player's
// takes (the platform's own input is held meanwhile) and checks every checkpoint.
#pragma once

#include "battle/fight_session.h"
#include "engine/scene/frame_hooks.h"
#include "program/fight_recording.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class Rigidbody2D;

class FightRecorder final : public FrameHooks, public FightSession::Watcher {
  public:
    /// `archiveDir`: the data folder (recordings kept in its "fights" folder; empty: none);
    /// `extraFile`: --record's file (empty: none); `sixtieth`: every frame lasts 1/60 s (the
    /// headless clock), else the frames are measured in microseconds.
    FightRecorder(std::filesystem::path archiveDir, std::filesystem::path extraFile, bool sixtieth);
    ~FightRecorder() override;

    /// Hooked after the presentation: reads the input this frame applied.
    void pollEvents(Engine&) override;
    void endFrame(Engine&) override;
    /// The app went to the background (true) or came back; from the engine's pause listeners.
    void appPaused(bool paused);

    void fightBegins(const FightIdentity&) override;
    void fightFinished() override { checkpointDue_ = true; }
    void fightLine(const std::string& text, bool printed) override;
    void fightEnds() override;

    /// Battles written so far.
    int written() const { return written_; }

  private:
    void line(std::string_view text);
    void flushRun();
    void checkpoint(bool withPose);
    void flush();
    void close();

    std::filesystem::path archiveDir_, extraFile_;
    bool sixtieth_;
    std::FILE* files_[2] = {nullptr, nullptr};
    enum class State { Idle, Armed, Recording } state_ = State::Idle;
    std::string buffer_;     // lines not yet on disk
    std::string pending_;    // this frame's input lines
    char runDelta_[24] = {}; // a run of equal frames without input, not yet written
    std::string frameLine_;  // a frame line being made (kept storage)
    long long runCount_ = 0;
    uint64_t chain_ = 0;
    long long frames_ = 0, baseSteps_ = 0, stepsBefore_ = 0;
    long long stepsDone_ = 0; // the fight's steps at the end of the last recorded frame
    double lastReal_ = 0;
    bool checkpointDue_ = false;
    bool adsReady_ = false; // the ad manager's status was answered (an 'n' line went out)
    bool steerKeys_[4]{};
    float axes_[2]{};
    int written_ = 0;
    std::vector<Rigidbody2D*> scratch_;
};

class FightReplayer final : public FrameHooks, public FightSession::Watcher {
  public:
    FightReplayer(FightRecording recording, std::string name);

    /// The next frame's length; false once the recording has no more frames or the replay stopped.
    bool nextFrame(double& seconds) const;
    /// Hooked before the presentation: queues this frame's recorded input.
    void pollEvents(Engine&) override;
    void endFrame(Engine&) override;

    void fightBegins(const FightIdentity&) override;
    void fightLine(const std::string& text, bool printed) override;
    void fightEnds() override;

    const FightRecording& recording() const { return rec_; }
    /// Prints how the replay went (a line on stdout, or the refusal on stderr); the exit code.
    int finish();

  private:
    void fail(const std::string& why);

    FightRecording rec_;
    std::string name_;
    size_t frame_ = 0; // frames played
    size_t check_ = 0; // next checkpoint
    long long baseSteps_ = 0;
    int battles_ = 0;
    bool stopped_ = false;
    bool windowed_ = false; // recorded in a window (its frames measured in microseconds)
    std::string failure_;
    std::string result_;
    std::vector<Rigidbody2D*> scratch_;
};

} // namespace flail
