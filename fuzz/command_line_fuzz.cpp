// Fuzzes the flail command line: the input split at NUL bytes is the argument list. Every list
// either gives options or one error line, never both, never neither.
#include "fuzz_support.h"
#include "program/cli.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace flail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 0) args.push_back(current);
    ParseResult result = parseArguments(args);
    fuzz::require(result.options.has_value() != !result.error.empty(), "options and error disagree");
    if (result.options) {
        const ProgramOptions& o = *result.options;
        fuzz::require(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384,
                      "a window size outside 64..16384");
        fuzz::require(!o.frames || *o.frames >= 1, "a frame count below 1");
        fuzz::require(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds > 0),
                      "seconds not a positive number");
    }
    return 0;
}
