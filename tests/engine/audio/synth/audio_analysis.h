// Measuring tools for sound tests: zero crossings, single-frequency magnitude (Goertzel), and
// spectral centroid by FFT. Shared by the synth tests and the game clip tests.
#pragma once

#include "engine/audio/synth/pcm_buffer.h"

#include <cmath>
#include <complex>
#include <vector>

namespace flail::test {

/// Sign changes in a mono signal (a pure tone of f Hz gives about 2 f per second).
inline int zeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
    return n;
}

/// Amplitude of the `hz` component (a full-scale sine at hz gives about 1).
inline double toneAmplitude(const std::vector<float>& s, double hz) {
    const double w = 2.0 * 3.14159265358979 * hz / PcmBuffer::SAMPLE_RATE;
    const double k = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : s) {
        double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(s.size());
}

/// The first channel of a clip as a mono vector.
inline std::vector<float> channel(const PcmBuffer& b, int ch = 0) {
    std::vector<float> out(b.frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = b.at(i, ch);
    return out;
}

/// Power-weighted mean frequency in Hz over the whole signal (Hann-windowed FFT frames of 2048).
inline double spectralCentroid(const std::vector<float>& s) {
    const std::size_t n = 2048;
    double weighted = 0, total = 0;
    std::vector<std::complex<double>> a(n);
    for (std::size_t start = 0; start + n <= s.size() || start == 0; start += n / 2) {
        for (std::size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * static_cast<double>(i) / (n - 1));
            a[i] = start + i < s.size() ? s[start + i] * w : 0.0;
        }
        for (std::size_t i = 1, j = 0; i < n; ++i) { // iterative radix-2 FFT
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            std::complex<double> wl = std::polar(1.0, -2.0 * 3.14159265358979 / static_cast<double>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> w(1);
                for (std::size_t j = 0; j < len / 2; ++j, w *= wl) {
                    auto u = a[i + j], v = a[i + j + len / 2] * w;
                    a[i + j] = u + v;
                    a[i + j + len / 2] = u - v;
                }
            }
        }
        for (std::size_t k = 1; k < n / 2; ++k) {
            double p = std::norm(a[k]);
            weighted += p * static_cast<double>(k) * PcmBuffer::SAMPLE_RATE / n;
            total += p;
        }
        if (start + n >= s.size()) break;
    }
    return total > 0 ? weighted / total : 0.0;
}

} // namespace flail::test
