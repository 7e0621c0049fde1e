// SampleHistogram: the frame times of a run of any length in a fixed amount of memory. Samples
// fall into buckets that grow by 1 % from 1 microsecond to 100 seconds (about 1850 of them), so a
// percentile comes back within 1 % of the exact one, and the count, the sum and the max are
// exact. `--stats` over a day of frames takes the same 15 KB as over a second.
#pragma once

#include <array>
#include <cstdint>

namespace flail {

class SampleHistogram {
  public:
    static constexpr double LOWEST = 0.001; // samples below are counted in the first bucket
    static constexpr double HIGHEST = 1e5;  // and above, in the last
    static constexpr double GROWTH = 1.01;  // each bucket's upper edge over its lower one
    static constexpr int BUCKETS = 1853;    // ceil(log(HIGHEST / LOWEST) / log(GROWTH)) + 1

    void add(double sample);
    uint64_t count() const { return count_; }
    double max() const { return max_; }
    /// How many samples are above `limit` (exact when `limit` was given to countAbove first).
    uint64_t above() const { return above_; }
    /// Counts the samples above `limit` from now on (one limit per histogram).
    void countAbove(double limit) { limit_ = limit; }
    /// The sample at fraction `p` (0..1) of the sorted samples, as the middle of its bucket
    /// (the max itself for the top one); 0 for none.
    double percentile(double p) const;

  private:
    std::array<uint64_t, BUCKETS> buckets_{};
    uint64_t count_ = 0;
    uint64_t above_ = 0;
    double max_ = 0;
    double limit_ = 1e300;
};

} // namespace flail
