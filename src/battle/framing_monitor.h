// FramingMonitor: how well the battle camera keeps the fight in view, counted over the fight's
// frames (after the countdown, before the result, game time running, an opponent alive). A frame
// is "in view" when every living opponent's centre is inside the camera's view, "marked" when one
// is outside but its OffscreenMarker shows, "unmarked" otherwise; and each frame notes the share
// of the screen that shows ground beyond the walls' outer edge. The figures add up in one
// process-wide tally, which `flail --stats` prints as its `framing:` line and tests read.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <array>
#include <cstdio>

namespace flail {

class CameraResize;
class OffscreenMarker;

struct FramingTally {
    static constexpr int BINS = 1000; // the beyond-walls shares, in steps of 0.1 %
    long frames = 0, inView = 0, marked = 0, unmarked = 0;
    long centreOff = 0; // frames with some living opponent's centre off screen (marked or not)
    std::array<long, BINS + 1> beyond{};

    void add(bool allInView, bool allMarked, float beyondShare);
    /// Adds another tally's frames.
    void merge(const FramingTally& other);
    /// The median frame's share of the screen beyond the walls (0..1).
    float medianBeyond() const;
    /// "framing: in view 97.1 %, marked 2.9 %, unmarked 0 %, beyond walls 6 %".
    void print(std::FILE* out) const;

    /// The process's tally (every battle since the last reset).
    static FramingTally& process();
};

class FramingMonitor : public Component {
  public:
    Ref<CameraResize> framing;
    Ref<OffscreenMarker> marker;
    float wallHalfWidth = 0, wallHalfHeight = 0; // the walls' outer edge, from the centre

    /// The share of `view` outside the rectangle [-halfWidth, halfWidth] x [-halfHeight, halfHeight].
    static float shareOutside(Rect view, float halfWidth, float halfHeight);

    /// The last fight frame's figures (tests check each frame).
    bool lastCounted = false, lastInView = false, lastMarked = false;
    float lastBeyond = 0;

  protected:
    void lateUpdate() override;
};

} // namespace flail
