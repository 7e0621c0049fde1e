// Clipboard: the installed writer, or a log line.
#include "engine/platform/clipboard.h"
#include "engine/base/log.h"
#include "engine/base/text_util.h"

namespace flail {
namespace {
// Copies text to the system clipboard through a replaceable writer function, after replacing
// malformed UTF-8 so that the writer receives only valid sequences. setText() returns true only
// when a writer is installed and accepts the text; otherwise it logs and returns false.
Clipboard::Writer& writer() {
    static Clipboard::Writer w;
    return w;
}

// Length of the valid UTF-8 sequence at text[i], 0 when the byte does not start one.
size_t sequenceLength(std::string_view t, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) return 1;
    // C0, C1 and F5 upward never occur in valid UTF-8, so they get 0, as do stray continuation
    // bytes.
    size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char c = byte(i + 1);
    if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) ||
        (b == 0xF4 && c > 0x8F))
        return 0; // overlong, surrogate or beyond U+10FFFF
    return n;
}
} // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        if (n == 0) {
            // Writes U+FFFD and moves on by one byte only, so a valid character right after a bad
            // byte is kept: bytes 61 E2 62 become a, U+FFFD, b.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool Clipboard::setText(std::string_view text) {
    std::string clean = validUtf8(text);
    if (!writer()) {
        Log::info("Clipboard: no system clipboard; would copy '" + printableForLog(clean, 200) + "'");
        return false;
    }
    if (writer()(clean)) return true;
    Log::warning("Clipboard: the system did not take the text");
    return false;
}

Clipboard::Writer Clipboard::setWriter(Writer w) {
    Writer previous = std::move(writer());
    writer() = std::move(w);
    return previous;
}

} // namespace flail
