// TextLine: a line of text built in place, in a fixed buffer of its own, for log lines and
// captions written while a fight runs (a std::string built with + allocates once it outgrows its
// small buffer). Appending past the capacity keeps what fits and ends the line in "...".
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <type_traits>

namespace flail {

template <size_t N = 256> class TextLine {
  public:
    static_assert(N >= 8, "room for a word and the cut mark");

    TextLine() = default;
    explicit TextLine(std::string_view text) { *this << text; }

    TextLine& operator<<(std::string_view text) {
        for (char c : text)
            put(c);
        return *this;
    }
    TextLine& operator<<(const char* text) { return *this << std::string_view(text ? text : ""); }
    TextLine& operator<<(char c) {
        put(c);
        return *this;
    }
    template <typename I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) TextLine&
    operator<<(I value) {
        char digits[24];
        if constexpr (std::is_signed_v<I>)
            std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
        else
            std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
        return *this << std::string_view(digits);
    }
    /// `value` with `decimals` digits after the point.
    TextLine& fixed(double value, int decimals) {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
        return *this << std::string_view(digits);
    }
    /// Outside input made safe for a log line: bytes outside printable ASCII become \xNN, and
    /// text past `maxBytes` is cut with "..." (as printableForLog).
    TextLine& printable(std::string_view text, size_t maxBytes) {
        static constexpr char HEX[] = "0123456789ABCDEF";
        for (char ch : text.substr(0, maxBytes)) {
            auto c = static_cast<unsigned char>(ch);
            if (c >= 0x20 && c < 0x7F) {
                put(ch);
            } else {
                put('\\');
                put('x');
                put(HEX[c >> 4]);
                put(HEX[c & 0xF]);
            }
        }
        if (text.size() > maxBytes) *this << "...";
        return *this;
    }

    std::string_view view() const { return {buf_.data(), len_}; }
    operator std::string_view() const { return view(); }
    size_t size() const { return len_; }
    bool cut() const { return cut_; }
    void clear() {
        len_ = 0;
        cut_ = false;
    }

  private:
    static constexpr std::string_view MARK = "...";
    void put(char c) {
        if (cut_) return;
        if (len_ < N) {
            buf_[len_++] = c;
            return;
        }
        // Full: the last characters make room for the mark.
        cut_ = true;
        len_ = N - MARK.size();
        for (char m : MARK)
            buf_[len_++] = m;
    }

    std::array<char, N> buf_{};
    size_t len_ = 0;
    bool cut_ = false;
};

} // namespace flail
