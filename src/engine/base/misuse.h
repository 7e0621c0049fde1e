// FLAIL_EXPECT: catches programmer misuse (calling what needs an engine with none alive, making
// a second one) where it happens. Debug and sanitize builds print the message and abort, so a
// test or a developer sees the faulty call's stack; release builds log an error and go on.
// Bad outside input (files, arguments, the network) is never checked this way: it is logged and
// defaulted where it is read.
#pragma once

namespace flail {
/// Prints "misuse: <message> (<file>:<line>)" and aborts (debug) or logs it (release).
void reportMisuse(const char* message, const char* file, int line);
} // namespace flail

#define FLAIL_EXPECT(condition, message)                                                                     \
    do {                                                                                                     \
        if (!(condition)) ::flail::reportMisuse((message), __FILE__, __LINE__);                              \
    } while (false)
