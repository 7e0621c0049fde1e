// Text helpers for log lines and address checks.
#include "engine/base/text_util.h"

namespace flail {

// Makes text printable for log lines and matches prefixes regardless of case, both byte by byte
// and for ASCII only, without consulting the locale.
std::string printableForLog(std::string_view text, size_t maxBytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text.substr(0, maxBytes)) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

// Only text is folded to lower case: "HTTP:" matches the prefix "http:", but an upper-case letter
// in prefix never matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace flail
