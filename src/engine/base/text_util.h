// Small text helpers the platform services share: quoting outside input in log lines, and
// case-blind scheme checks for addresses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flail {

/// `text` made safe for a log line: bytes outside printable ASCII become \xNN, and text past
/// `maxBytes` input bytes is cut with "...".
std::string printableForLog(std::string_view text, size_t maxBytes);
/// A name from a file (a fighter's, an object's) as any printed line shows it: printableForLog,
/// cut at NAME_BYTES.
constexpr size_t NAME_BYTES = 60;
inline std::string printableName(std::string_view name) {
    return printableForLog(name, NAME_BYTES);
}
/// True when `text` starts with the lower-case ASCII `prefix`, ignoring the case of `text`.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace flail
