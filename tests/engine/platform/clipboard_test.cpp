// The clipboard facility: the installed writer gets valid UTF-8; without one the text is logged.
#include "engine/base/log.h"
#include "engine/platform/clipboard.h"

#include <gtest/gtest.h>

using namespace flail;

namespace {

// Each byte that is not part of a valid sequence becomes its own U+FFFD (EF BF BD): the cut-off E2
// 82 gives two, the three-byte surrogate three. Valid text, four-byte characters included, passes
// unchanged.
TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"},
                 {"caf\xC3\xA9", "caf\xC3\xA9"},
                 {"\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},
                 {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
                 {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
                 {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                 {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"}};
    for (const auto& c : cases)
        EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

TEST(Clipboard, WithoutASystemClipboardTheTextIsLoggedAndTheCallSaysSo) {
    // `setWriter` hands back the writer it replaces, kept here to be restored at the end.
    Clipboard::Writer before = Clipboard::setWriter(nullptr);
    LogCapture log;
    EXPECT_FALSE(Clipboard::setText("hello"));
    EXPECT_EQ(log.count(LogLevel::Info, "hello"), 1);
    std::string got;
    Clipboard::setWriter([&](const std::string& t) {
        got = t;
        return true;
    });
    EXPECT_TRUE(Clipboard::setText("a\xFF"));
    EXPECT_EQ(got, "a\xEF\xBF\xBD");
    // The test's writer refers to the local `got`, so it must be replaced before this scope ends.
    Clipboard::setWriter(before);
}

} // namespace
