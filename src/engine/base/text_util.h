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
/// True when `text` starts with the lower-case ASCII `prefix`, ignoring the case of `text`.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace flail
