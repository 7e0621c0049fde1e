// SampleHistogram's buckets: index = log(sample / LOWEST) / log(GROWTH).
#include "program/sample_histogram.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {
const double LOG_GROWTH = std::log(SampleHistogram::GROWTH);

int bucketOf(double sample) {
    if (!(sample > SampleHistogram::LOWEST)) return 0;
    double index = std::log(sample / SampleHistogram::LOWEST) / LOG_GROWTH;
    return std::min(SampleHistogram::BUCKETS - 1, static_cast<int>(index));
}
} // namespace

void SampleHistogram::add(double sample) {
    ++buckets_[static_cast<size_t>(bucketOf(sample))];
    ++count_;
    if (sample > limit_) ++above_;
    max_ = count_ == 1 ? sample : std::max(max_, sample);
}

double SampleHistogram::percentile(double p) const {
    if (count_ == 0) return 0;
    // The same rank the sorted-vector form took: round(p * (n - 1)), counted from 0.
    auto rank = static_cast<uint64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
    uint64_t seen = 0;
    for (int i = 0; i < BUCKETS; ++i) {
        seen += buckets_[static_cast<size_t>(i)];
        if (seen > rank) {
            double middle = LOWEST * std::pow(GROWTH, i + 0.5);
            return std::min(middle, max_); // never above the largest sample
        }
    }
    return max_;
}

} // namespace flail
