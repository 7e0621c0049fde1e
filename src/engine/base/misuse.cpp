// Misuse reports: abort under NDEBUG-free builds (debug, sanitize), an error line otherwise.
#include "engine/base/misuse.h"

#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace flail {

void reportMisuse(const char* message, const char* file, int line) {
    std::string text = std::string("misuse: ") + message + " (" + file + ":" + std::to_string(line) + ")";
#ifdef NDEBUG
    Log::error(text);
#else
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
#endif
}

} // namespace flail
