// Time: the one clock of the game. Game time runs at the global time scale (0 freezes it, 0.4 is
// a hit slow-down); real time never stops. The clock is injected: real in the app, manual in tests.
#pragma once

#include <cstdint>

namespace flail {

/// A source of seconds. The engine reads it once per frame.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() = 0;
};

class RealClock final : public Clock {
  public:
    double now() override;
};

/// A clock that moves only when told; tests and headless runs use it.
class ManualClock final : public Clock {
  public:
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

class Time {
  public:
    /// Length of one physics step, seconds of game time.
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    /// Most game time one frame may advance; a stall never runs more than 5 physics steps.
    static constexpr float MAXIMUM_DELTA_TIME = 0.1f;

    static float timeScale();
    /// Sets the global time scale (clamped to >= 0). Set before a frame's fixed steps (by input
    /// handling) it applies to that frame; set later, from the next frame's deltas.
    static void setTimeScale(float scale);
    /// How many times setTimeScale() has been called: code that holds the scale (an advert's card)
    /// compares it to tell a value someone else set, even one equal to its own, from its own.
    static uint64_t timeScaleWrites();
    /// Seconds of game time this frame (the step length inside fixedUpdate).
    static float deltaTime();
    /// Seconds of real time since the previous frame.
    static float unscaledDeltaTime();
    /// Game time since start (the fixed-step time inside fixedUpdate).
    static float time();
    static double timeAsDouble();
    /// Sum of the frames' unscaled (but clamped) deltas.
    static float unscaledTime();
    /// Real seconds since the engine started; advances even while the time scale is 0.
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    /// Real seconds since the engine started, read once at the start of this frame: the same for
    /// every reader in a frame, so what a fight measures on real time follows from the frames'
    /// lengths alone (a recorded fight plays again from them).
    static double frameRealtime();
    static float fixedDeltaTime() { return FIXED_DELTA_TIME; }
    static int frameCount();
    /// Physics steps run since the engine started.
    static long long fixedStepCount();

  private:
    friend class Engine;
    static void reset(Clock* clock);
    /// Reads the clock and takes this frame's deltas at the current scale.
    static void beginFrame();
    /// Takes this frame's game delta again at the scale input left (a pause pressed this frame
    /// holds from this frame on); returns the game time to simulate this frame.
    static double applyScale();
    static void beginFixedStep();
    static void endFixedStep();
    /// The fixed steps' clock catches up with the frames' (Engine::alignFixedSteps): a delayed
    /// call made inside a step then falls due at the same frame whatever the steps owed before.
    static void alignFixedTime();
};

} // namespace flail
