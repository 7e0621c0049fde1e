// TextLine: what a line built in its fixed buffer reads, numbers and escapes included, and how a
// line longer than the buffer is cut.
#include "engine/base/text_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using flail::TextLine;

// Builds lines in TextLine's fixed buffer by appending text, numbers and escaped bytes, then reads
// them back through view(). The first test checks the wording; the second checks what happens when
// a line reaches the size given as template argument, and that clear() makes a cut line usable
// again.
TEST(TextLine, ReadsAsTheTextAppended) {
    TextLine<> line("kills ");
    line << 12 << ", " << -3 << ", " << static_cast<uint64_t>(18446744073709551615ull) << ", " << LLONG_MIN
         << ' ' << std::string("seen");
    line.fixed(2.5, 2) << " s";
    EXPECT_EQ(line.view(), "kills 12, -3, 18446744073709551615, -9223372036854775808 seen2.50 s");
    EXPECT_FALSE(line.cut());
    TextLine<> quoted;
    quoted.printable(std::string("a\nb\x7f\xff", 5), 80);
    EXPECT_EQ(quoted.view(), "a\\x0Ab\\x7F\\xFF");
    TextLine<> shortened;
    shortened.printable("abcdef", 3);
    EXPECT_EQ(shortened.view(), "abc...");
}

TEST(TextLine, ALineLongerThanItsRoomEndsInTheCutMark) {
    TextLine<16> line("0123456789");
    line << "abcdefghij" << 42;
    // The mark counts towards the 16 characters: 13 of text and 3 dots, so the 42 leaves no trace.
    EXPECT_EQ(line.view(), "0123456789abc...");
    EXPECT_EQ(line.size(), 16u);
    EXPECT_TRUE(line.cut());
    TextLine<16> exact("0123456789abcdef");
    EXPECT_EQ(exact.view(), "0123456789abcdef") << "a line that fits exactly is not cut";
    EXPECT_FALSE(exact.cut());
    line.clear();
    line << "again";
    EXPECT_EQ(line.view(), "again");
    EXPECT_FALSE(line.cut());
}
