// Reading a fight recording: every line checked, every checkpoint's hash compared, nothing past
// the last sound checkpoint kept.
#include "program/fight_recording.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <system_error>

namespace flail {
namespace {

// Reads a recording's text line by line, strictly, and keeps only what a checkpoint vouches for.
// The header lines must come in a fixed order; after them, input lines gather until their frame
// line takes them, and frames gather until a checkpoint whose sum equals the hash of all the text
// before it. A malformed line refuses the whole file, while a file that just stops keeps what its
// last checkpoint sealed. The hash and the pose fingerprint are the ones the recorder and replayer
// use, so all sides must change together. FightArchive names, orders and prunes the kept files.
constexpr long long MAX_FRAME_MICROS = 10'000'000; // a frame of 10 s: beyond any real stall
constexpr long long MAX_COUNT = 10'000'000;        // bounds a checkpoint's frame and step counts (times 100)
// Frames a recording may hold, about 4.6 hours at 60 a second: a battle is never that long, and
// each frame read costs memory (a hostile "x" repeat must not take gigabytes).
constexpr long long MAX_FRAMES = 1'000'000;
// Touch positions and stick axes must stay below this on either side of zero.
constexpr float MAX_POINT = 1e6f;

// Splits at spaces, and several in a row make no empty words: "f  1/60 x3" gives "f", "1/60" and
// "x3". The views point into the line's text and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ')
            ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number in lo..hi: "12a", "+5", an empty word and an overflowing one all
// fail. `out` may already hold a value that was out of range, so use it only on true.
bool integer(std::string_view s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

bool number(std::string_view s, float& out) {
    // strtof needs a terminated string, which a view into the file does not have, hence the copy.
    std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The end test refuses trailing characters as in "1.5x"; isfinite refuses "nan" and "inf",
    // which strtof would accept.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) &&
           std::fabs(out) < MAX_POINT;
}

/// A piece of the file for a refusal line: printable bytes only, and short.
std::string shown(std::string_view s, size_t max = 40) {
    std::string out;
    for (char c : s.substr(0, max))
        out += static_cast<unsigned char>(c) >= 0x20 && c != 0x7F ? c : '?';
    if (s.size() > max) out += "...";
    return out;
}

bool hex64(std::string_view s, uint64_t& out) {
    // Exactly 16 digits, as the recorder pads them; a "0x" in front fails too, because parsing
    // stops at the x.
    if (s.size() != 16) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && p == s.data() + s.size();
}

bool flag(std::string_view s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

/// One body line into `frame` (inputs) or a finished frame; false when it is not understood.
bool input(const std::vector<std::string_view>& w, RecordedFrame& pending) {
    using K = RecordedInput::Kind;
    // Filled aside and pushed only at the end, so a line that fails halfway adds nothing to the
    // waiting input.
    RecordedInput in;
    const std::string_view verb = w[0];
    if (verb == "d" || verb == "m" || verb == "u") {
        if (w.size() != 3 || !number(w[1], in.point.x) || !number(w[2], in.point.y)) return false;
        in.kind = verb == "d" ? K::Down : verb == "m" ? K::Move : K::Up;
    } else if (verb == "k") {
        if (w.size() != 2 || (w[1] != "back" && w[1] != "pause")) return false;
        in.kind = w[1] == "back" ? K::Back : K::Pause;
    } else if (verb == "a") {
        bool away = false;
        if (w.size() != 2 || !flag(w[1], away)) return false;
        in.kind = away ? K::Background : K::Foreground;
    } else if (verb == "n") {
        if (w.size() != 1) return false;
        in.kind = K::AdsReady;
    } else if (verb == "t") {
        // Seven words: the verb, four keys as 0 or 1, then the two stick axes.
        if (w.size() != 7) return false;
        in.kind = K::Steer;
        for (int i = 0; i < 4; ++i)
            if (!flag(w[1 + static_cast<size_t>(i)], in.keys[i])) return false;
        if (!number(w[5], in.axes.x) || !number(w[6], in.axes.y)) return false;
    } else {
        return false;
    }
    pending.inputs.push_back(in);
    return true;
}

} // namespace

// Takes the hash so far, so hashing pieces in turn equals hashing them joined: the recorder adds a
// line and its "\n" separately, the reader both at once, and the sums agree.
uint64_t fnv1a(uint64_t hash, std::string_view bytes) {
    for (char c : bytes) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and its
        // sign bits would spill over the whole hash. The multiplication is meant to wrap at 64
        // bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Hashes position, rotation and velocities of the bodies found, then the time scale. The order of
// the bodies counts, so both runs must find them in the same order. `scratch` only lends its
// storage from call to call.
uint64_t poseFingerprint(std::vector<Rigidbody2D*>& scratch) {
    uint64_t h = FNV_START;
    auto mix = [&h](float f) {
        char bits[sizeof f];
        // The raw bits are hashed, not rounded values: a difference in the last bit, or 0 against
        // -0, already gives another fingerprint.
        std::memcpy(bits, &f, sizeof f);
        h = fnv1a(h, std::string_view(bits, sizeof bits));
    };
    Engine::get().findObjectsOfType(scratch);
    for (const Rigidbody2D* body : scratch) {
        Vec2 p = body->position(), v = body->velocity();
        mix(p.x);
        mix(p.y);
        mix(body->rotation());
        mix(v.x);
        mix(v.y);
        mix(body->angularVelocity());
    }
    mix(Time::timeScale());
    return h;
}

// Gives either a recording or the reason for the refusal, never both. `version` must equal the
// recorded one exactly, as the same input is only expected to give the same fight in the same
// build.
RecordingRead readRecording(std::string_view text, std::string_view version) {
    auto refuse = [](std::string why) { return RecordingRead{std::nullopt, std::move(why)}; };
    if (text.empty()) return refuse("the file is empty");
    FightRecording r;
    uint64_t chain = FNV_START;
    size_t at = 0;
    int number = 0;
    // The header, in this order.
    const char* keys[] = {"version", "seed", "battle", "character", "guide", "demo", "size"};
    // Index of the header line due next; once it reaches the number of keys, the lines belong to
    // the body.
    size_t header = 0;
    bool format = false;
    std::vector<RecordedFrame> pending; // frames since the last sound checkpoint
    RecordedFrame open;                 // inputs waiting for their frame line
    std::string pendingResult;
    int pendingLines = 0;
    bool sawCheck = false;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            // Not refused: the tail counts as one dropped line, and everything up to the last
            // checkpoint stays usable.
            ++pendingLines; // a line cut off in the middle: a crash's last write
            break;
        }
        std::string_view line = text.substr(at, nl - at);
        // The hash takes the line with its newline, just as the recorder's line() adds it.
        std::string_view withNewline = text.substr(at, nl - at + 1);
        at = nl + 1;
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!format) {
            if (line != FightRecording::FORMAT_LINE)
                return refuse("not a fight recording (it does not start with '" +
                              std::string(FightRecording::FORMAT_LINE) + "')");
            format = true;
            // Header lines are hashed too, so the first checkpoint also guards the seed, the level
            // and the size against changes.
            chain = fnv1a(chain, withNewline);
            continue;
        }
        std::vector<std::string_view> w = words(line);
        if (w.empty()) return refuse(where + "an empty line");
        if (header < std::size(keys)) {
            if (w[0] != keys[header])
                return refuse(where + "'" + keys[header] + "' expected in the header, not '" +
                              shown(w[0], 20) + "'");
            long long n = 0;
            bool ok = true;
            switch (header) {
            case 0:
                ok = w.size() == 2;
                if (ok) r.version = std::string(w[1]);
                if (ok && r.version != version)
                    return refuse("recorded by flail " + shown(r.version) + ", this is flail " +
                                  std::string(version) +
                                  ": a fight plays again only in the build that recorded it");
                break;
            case 1:
                // Any 32-bit seed but 0.
                ok = w.size() == 2 && integer(w[1], 1, 4294967295LL, n);
                r.seed = static_cast<uint32_t>(n);
                break;
            case 2:
                if (w.size() == 2 && w[1] == "endless")
                    r.endless = true;
                else
                    ok = w.size() == 3 && w[1] == "level" && integer(w[2], 1, 100000, n);
                if (!r.endless) r.level = static_cast<int>(n);
                break;
            case 3:
                ok = w.size() == 2 && integer(w[1], 0, 100000, n);
                r.character = static_cast<int>(n);
                break;
            case 4:
                ok = w.size() == 2 && flag(w[1], r.guideDone);
                break;
            case 5:
                ok = w.size() == 2 && flag(w[1], r.demo);
                break;
            case 6: {
                long long h = 0;
                ok = w.size() == 3 && integer(w[1], 64, 16384, n) && integer(w[2], 64, 16384, h);
                r.width = static_cast<int>(n);
                r.height = static_cast<int>(h);
                break;
            }
            }
            if (!ok) return refuse(where + "a bad '" + keys[header] + "' line");
            ++header;
            chain = fnv1a(chain, withNewline);
            continue;
        }
        const std::string_view verb = w[0];
        if (verb == "c") {
            long long frames = 0, steps = 0;
            uint64_t pose = 0, sum = 0;
            // "c", the frames, the fixed steps, the pose hash and the sum: five words, with both
            // hashes as 16 digits.
            if (w.size() != 5 || !integer(w[1], 0, MAX_COUNT * 100, frames) ||
                !integer(w[2], 0, MAX_COUNT * 100, steps) || !hex64(w[3], pose) || !hex64(w[4], sum))
                return refuse(where + "a bad checkpoint");
            // Compared before this line is added to the chain, since the recorder took the sum
            // before writing the checkpoint. One changed byte in any earlier line shows up here.
            if (sum != chain)
                return refuse(where + "the checksum does not match: the recording was changed or damaged");
            if (!open.inputs.empty()) return refuse(where + "input without its frame before a checkpoint");
            // The count runs from the battle's start: with 60 frames sealed and 60 waiting, the
            // line must say 120.
            long long count = static_cast<long long>(r.frames.size() + pending.size());
            if (frames != count)
                return refuse(where + "the checkpoint counts " + std::to_string(frames) + " frames, " +
                              std::to_string(count) + " came before it");
            // The only place where frames enter the recording; those still in `pending` when the
            // text stops are dropped.
            r.frames.insert(r.frames.end(), pending.begin(), pending.end());
            pending.clear();
            // A result counts only once it is sealed as well, and an empty one does not replace an
            // earlier one.
            if (!pendingResult.empty()) r.result = pendingResult;
            pendingResult.clear();
            pendingLines = 0;
            r.checks.push_back({frames, steps, pose});
            sawCheck = true;
            chain = fnv1a(chain, withNewline);
            continue;
        } else if (verb == "end") {
            // Nothing may stand between the last checkpoint and the end. An end right behind the
            // header gets past this test and is refused after the loop, where sawCheck is still
            // false.
            if (w.size() != 1 || pendingLines != 0)
                return refuse(where + "the end comes after no checkpoint");
            r.complete = true;
            if (at != text.size()) return refuse(where + "more follows the end");
            break;
        } else if (verb == "f") {
            // The frame takes all input read since the previous frame line, and `open` starts
            // empty for the next.
            RecordedFrame f = open;
            open = {};
            long long n = 0;
            if (w.size() < 2 || w.size() > 3) return refuse(where + "a bad frame line");
            if (w[1] == "1/60")
                f.sixtieth = true;
            else if (integer(w[1], 1, MAX_FRAME_MICROS, n)) {
                f.sixtieth = false;
                f.micros = n;
            } else {
                return refuse(where + "a bad frame length");
            }
            long long repeat = 1;
            if (w.size() == 3) {
                // "@120" says that 120 fixed steps had run when the frame read its input. "x37"
                // stands for 37 equal frames and is refused if input is waiting, as that would be
                // repeated with each.
                if (w[2].size() > 1 && w[2][0] == '@' && integer(w[2].substr(1), 0, MAX_COUNT * 100, n))
                    f.steps = n;
                else if (w[2].size() > 1 && w[2][0] == 'x' && integer(w[2].substr(1), 1, MAX_FRAMES, n) &&
                         f.inputs.empty())
                    repeat = n;
                else
                    return refuse(where + "a bad frame line");
            }
            // Tested before the loop below, so a huge repeat is refused before it costs memory.
            if (r.frames.size() + pending.size() + static_cast<size_t>(repeat) >
                static_cast<size_t>(MAX_FRAMES))
                return refuse(where + "too many frames");
            for (long long i = 0; i < repeat; ++i)
                pending.push_back(f);
        } else if (verb == "r") {
            // Taken from the line and not from the words, so that spaces inside the result
            // survive; the replayer compares the text exactly.
            pendingResult =
                line.size() > 2 ? std::string(line.substr(2)) : std::string(); // "r" alone: no text
        } else if (!input(w, open)) {
            return refuse(where + "not understood ('" + shown(line) + "')");
        }
        // Counts lines, not frames: "f 1/60 x60" adds one. Header lines and checkpoints skip this
        // with their `continue`.
        ++pendingLines;
        chain = fnv1a(chain, withNewline);
    }
    if (header < std::size(keys)) return refuse("it ends inside its header (cut off)");
    if (!sawCheck) return refuse("it ends before its first checkpoint (cut off)");
    // For a recording without its "end", the lines after the last checkpoint, including one cut
    // off in the middle; finish() reports the number.
    r.droppedLines = r.complete ? 0 : pendingLines;
    return {std::move(r), {}};
}

std::filesystem::path FightArchive::folder(const std::filesystem::path& dataDir) {
    return dataDir / "fights";
}

std::vector<std::filesystem::path> FightArchive::list(const std::filesystem::path& dataDir) {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(folder(dataDir), ec)) {
        std::string name = e.path().filename().string();
        long long n = 0;
        // "fight-" (6), six digits and ".txt" (4) make 16 characters. Other files in the folder
        // are passed over, so they are neither counted nor deleted by next().
        if (name.size() == 16 && name.rfind("fight-", 0) == 0 && name.substr(12) == ".txt" &&
            integer(std::string_view(name).substr(6, 6), 0, 999999, n))
            found.emplace_back(n, e.path());
    }
    // The number comes first in each pair, so the oldest recording leads and the newest is last.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

// Chooses the name and makes room for the file, but does not create it; the caller opens it.
std::filesystem::path FightArchive::next(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> kept = list(dataDir);
    long long number = 1;
    if (!kept.empty()) {
        std::string last = kept.back().filename().string();
        integer(std::string_view(last).substr(6, 6), 0, 999999, number);
        // One above the newest, kept within six digits: 41 gives 42.
        number = number % 999999 + 1;
    }
    std::error_code ec;
    // Leaves KEPT - 1 files so that the new one makes KEPT. With KEPT + 2 present, i runs over 0,
    // 1 and 2, and the three oldest go.
    for (size_t i = 0; i + KEPT <= kept.size(); ++i)
        std::filesystem::remove(kept[i], ec);
    // Errors are not reported from here; if the folder cannot be made, opening the returned path
    // fails and the recorder logs that.
    std::filesystem::create_directories(folder(dataDir), ec);
    char name[32];
    std::snprintf(name, sizeof name, "fight-%06lld.txt", number);
    return folder(dataDir) / name;
}

} // namespace flail
