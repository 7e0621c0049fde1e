// Fuzzes the fight recording reader: any bytes give either a recording whose checkpoints count
// its frames in order, or one printable refusal line of bounded length; nothing else.
#include "fuzz_support.h"
#include "program/fight_recording.h"

#include <cstdint>
#include <string_view>

using namespace flail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RecordingRead read = readRecording(text, "0.1.0");
    if (!read.recording) {
        fuzz::require(!read.error.empty(), "a refusal without a reason");
        fuzz::require(read.error.size() < 400, "a refusal line of " + std::to_string(read.error.size()) + " bytes");
        for (char c : read.error)
            fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control byte in: " + read.error);
        return 0;
    }
    const FightRecording& r = *read.recording;
    fuzz::require(!r.checks.empty(), "a recording without a checkpoint was accepted");
    long long last = -1;
    for (const RecordedCheckpoint& c : r.checks) {
        fuzz::require(c.frames >= last, "checkpoints out of order");
        fuzz::require(c.frames <= static_cast<long long>(r.frames.size()), "a checkpoint past the frames");
        last = c.frames;
    }
    fuzz::require(last == static_cast<long long>(r.frames.size()), "frames kept past the last checkpoint");
    return 0;
}
