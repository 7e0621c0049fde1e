// PcmBuffer measurements, 16-bit conversion and the 44-byte WAV header.
#include "engine/audio/synth/pcm_buffer.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace flail {
namespace {
// Measures and scales float clips and serialises them as WAV. The put helpers append little-endian
// bytes whatever the host's byte order, and wavBytes() uses them to place a header before the
// samples from toInt16(). writeWav() then stores those same bytes in a file.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}
} // namespace

PcmBuffer::PcmBuffer(int channels, std::size_t frames) {
    // channels_ must end up as 1 or 2, since frames() divides by it.
    if (channels != 1 && channels != 2) {
        Log::warning("PcmBuffer: " + std::to_string(channels) + " channels is not supported, using mono");
        channels = 1;
    }
    channels_ = channels;
    samples_.assign(frames * static_cast<std::size_t>(channels), 0.0f);
}

PcmBuffer PcmBuffer::ofSeconds(int channels, double seconds) {
    // With 0.0 as the first argument, std::max also turns a NaN duration into 0 frames.
    double frames = std::max(0.0, std::round(seconds * SAMPLE_RATE));
    return PcmBuffer(channels, static_cast<std::size_t>(frames));
}

float PcmBuffer::peak() const {
    float p = 0.0f;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

float PcmBuffer::rms(std::size_t first, std::size_t count) const {
    std::size_t n = frames();
    if (first >= n) return 0.0f;
    // Limits count by subtraction because first + count could overflow with the default SIZE_MAX.
    // The early return above ensures n - first does not go below zero.
    count = std::min(count, n - first);
    if (count == 0) return 0.0f;
    // Summed in double, as a float total would lose small squares over a long clip.
    double sum = 0.0;
    auto begin = samples_.begin() + static_cast<std::ptrdiff_t>(index(first, 0));
    auto end = begin + static_cast<std::ptrdiff_t>(count * static_cast<std::size_t>(channels_));
    for (auto it = begin; it != end; ++it)
        sum += static_cast<double>(*it) * *it;
    return static_cast<float>(
        std::sqrt(sum / static_cast<double>(count * static_cast<std::size_t>(channels_))));
}

void PcmBuffer::scale(float gain) {
    for (float& s : samples_)
        s *= gain;
}

float PcmBuffer::normalize(float targetPeak) {
    float p = peak();
    // Near-silence is left as it is, because dividing by such a tiny peak would give a huge or
    // infinite gain.
    if (p <= 1e-9f) return 1.0f;
    float gain = targetPeak / p;
    scale(gain);
    return gain;
}

std::vector<std::int16_t> PcmBuffer::toInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float s = samples_[i];
        // NaN is handled separately because clamp would let it through to lrint, which has no
        // defined result for it.
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 becomes 32767 and -1.0 becomes -32767, so
        // -32768 is not produced.
        out[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return out;
}

std::vector<std::uint8_t> PcmBuffer::wavBytes() const {
    std::vector<std::int16_t> pcm = toInt16();
    auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    auto ch = static_cast<std::uint16_t>(channels_);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, so it is 44 - 8 = 36 plus the
    // data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Size of the format fields that follow, from the PCM code to the bits per sample.
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, ch);
    put32(out, SAMPLE_RATE);
    // Bytes per second, 176400 for stereo; the next field is bytes per frame, 4 for stereo.
    put32(out, SAMPLE_RATE * ch * 2u);
    put16(out, static_cast<std::uint16_t>(ch * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : pcm)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool PcmBuffer::writeWav(const std::string& path) const {
    std::vector<std::uint8_t> bytes = wavBytes();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        Log::error("PcmBuffer: cannot write WAV '" + path + "'");
        return false;
    }
    return true;
}

} // namespace flail
