// FramePhases: where a frame's wall time goes, for --stats and the FLAIL_FRAME_TRACE log. Three
// marker hooks sit in the engine's hook list (before the services, before the presentation and
// last) and note the time at each hook step, which splits a frame into polling, pointer events,
// game code (starts, fixed steps, update), drawing, the end of frame (routines, destructions, a
// scene load) and the window's wait for the next frame, which is not work and is kept apart.
#pragma once

#include "engine/scene/frame_hooks.h"

#include <array>
#include <string>

namespace flail {

class Engine;

class FramePhases {
  public:
    enum Phase { Poll, Pointer, Game, Render, End, Pace, PHASE_COUNT };
    static constexpr std::array<const char*, PHASE_COUNT> NAMES = {"poll",   "pointer", "game",
                                                                   "render", "end",     "pace"};

    FramePhases();
    FramePhases(const FramePhases&) = delete;
    FramePhases& operator=(const FramePhases&) = delete;
    ~FramePhases();

    /// The first marker: right after the engine is made, before any other hook.
    void attachFirst(Engine& engine);
    /// The middle marker: after the services, before the presentation.
    void attachMiddle(Engine& engine);
    /// The last marker: after every other hook.
    void attachLast(Engine& engine);

    /// The milliseconds of each phase in the frame just ended; a phase whose markers did not all
    /// run reads 0 (a marker not attached, or a frame in which a hook list changed).
    std::array<double, PHASE_COUNT> lastFrame() const;
    /// When the last marker's drawing step ran in the frame just ended, on the steady clock in
    /// milliseconds: the moment the frame was presented. 0 before any frame.
    double presentedAtMs() const { return last_.at[StepRender]; }
    /// "poll 0.01, pointer 0.00, game 1.20, ..." for a log line.
    static std::string describe(const std::array<double, PHASE_COUNT>& ms);

  private:
    enum Step { StepPoll, StepPointer, StepRender, StepEnd, STEP_COUNT };
    class Marker : public FrameHooks {
      public:
        std::array<double, STEP_COUNT> at{};
        void pollEvents(Engine&) override;
        void dispatchPointer(Engine&) override;
        void render(Engine&) override;
        void endFrame(Engine&) override;
    };
    Marker first_, middle_, last_;
    Engine* engine_ = nullptr;
};

} // namespace flail
