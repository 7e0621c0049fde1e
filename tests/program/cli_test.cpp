// The command line: good arguments parse, bad ones give one clear reason.
#include "program/cli.h"

#include <gtest/gtest.h>

using namespace flail;

// One argument list holds flags and options with values side by side, so an option that took one
// word too many or too few would shift the words behind it and show up in a later check.
TEST(Cli, ParsesEveryOption) {
    auto r = parseArguments({"--headless",
                             "--frames",
                             "30",
                             "--seconds",
                             "2.5",
                             "--scene",
                             "Sandbox",
                             "--seed",
                             "7",
                             "--data-dir",
                             "/tmp/x",
                             "--screenshot",
                             "a.png",
                             "--size",
                             "2400x1080",
                             "--demo",
                             "--fullscreen",
                             "--status-url",
                             "http://127.0.0.1/s",
                             "--level",
                             "12",
                             "--safe-area",
                             "47,0,47,21"});
    // Stops here with the parser's own reason, because the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.error;
    const ProgramOptions& o = *r.options;
    EXPECT_TRUE(o.headless && o.demo && o.fullscreen);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Sandbox");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "a.png");
    // The single word "2400x1080" is split into two numbers, width first.
    EXPECT_EQ(o.width, 2400);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.statusUrl, "http://127.0.0.1/s");
    EXPECT_EQ(*o.level, 12);
    // The four numbers keep the order in which they were written.
    EXPECT_EQ(*o.safeArea, (std::array<int, 4>{47, 0, 47, 21}));
    EXPECT_EQ(*parseArguments({"--level", "-2"}).options->level, -2); // clamped by the catalogue, not here
}

// Each entry is a complete argument list with one thing wrong, so no other mistake can cause the
// refusal.
TEST(Cli, BadArgumentsGiveAOneLineReason) {
    // A number must fill its whole word ("12abc" starts well and is still refused) and fit its
    // type: 99999999999 is past 4294967295, the largest 32-bit value. Sizes are limited by side
    // and by area: 8192x8192 is already 67108864 pixels.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12abc"},
        {"--seconds", "nan"},
        {"--seconds", "0"},
        {"--seed", "-1"},
        {"--seed", "99999999999"},
        {"--size", "800"},
        {"--size", "10x10"},
        {"--size", "16384x16384"}, // 1 GB of pixels
        {"--size", "8192x8192"},   // each side allowed, not the whole
        {"--screenshot", "a.bmp"},
        {"--scene"},
        {"--bogus"},
        {"--level"},
        {"--level", "three"},
        {"--level", "2.5"},
        {"--level", "99999999999"},
        {"--safe-area"},
        {"--safe-area", "47,0,47"},
        {"--safe-area", "47,0,47,21,3"},
        {"--safe-area", "47,-1,47,21"},
        {"--safe-area", "a,b,c,d"},
    };
    for (const auto& args : bad) {
        auto r = parseArguments(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
        // The reason carries no line break of its own, so it can be printed as a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}
