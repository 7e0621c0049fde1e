// Shared bits of the fuzz targets: a failed property stops the run with a message (libFuzzer
// then keeps the input), and log lines made from hostile input must stay printable and short.
#pragma once

#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace flail::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

inline void require(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

/// Every captured line is one printable line of bounded length, whatever the input was.
inline void requireSafeLogLines(const LogCapture& log, size_t maxBytes = 2000) {
    for (const auto& line : log.lines()) {
        require(line.text.size() <= maxBytes, "a log line of " + std::to_string(line.text.size()) + " bytes");
        for (char c : line.text)
            require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                    "a raw control byte in a log line: " + line.text.substr(0, 200));
    }
}

} // namespace flail::fuzz
