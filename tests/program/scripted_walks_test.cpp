// The shipped scripts, played by the program itself through its real input path: the walk that
// checks every refusal and back press answers on screen (each of its expectations logged as met,
// none missed), and the menus tour, which still reaches every screen it takes a picture of.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace flail::test;

namespace {

std::filesystem::path script(const char* name) {
    return std::filesystem::path(FLAIL_BINARY).parent_path() / "assets" / "scripts" / name;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

/// The lines of a script whose action is `verb` (after the time).
int actions(const std::filesystem::path& file, const std::string& verb) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        double t = 0;
        std::string v;
        if (words >> t >> v && v == verb) ++n;
    }
    return n;
}

} // namespace

TEST(ScriptedWalks, EveryRefusalAndBackPressIsAnsweredOnScreen) {
    const auto file = script("every_tap_answered.txt");
    const int checks = actions(file, "expect") + actions(file, "wait");
    ASSERT_GE(checks, 15) << file;
    // Its pictures go to a folder of this run's own, never into the folder the suite runs in.
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("flail-answers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(shots);
    ProgramRun run = runProgram("--headless --scene Splash --size 1920x1080 --script " + file.string() +
                                    " --shots " + shots.string(),
                                true);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(count(run.out, "as expected: "), checks) << run.out;
    EXPECT_EQ(count(run.out, "did not hold"), 0) << run.out;
    std::filesystem::remove_all(shots);
}

TEST(ScriptedWalks, TheMenusTourStillWalksEveryScreen) {
    const auto file = script("menus_tour.txt");
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("flail-tour-" + std::to_string(::getpid()));
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    ProgramRun run = runProgram("--headless --scene Splash --size 1920x1080 --script " + file.string() +
                                    " --shots " + shots.string(),
                                true);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const int pictures = actions(file, "shot");
    EXPECT_EQ(count(run.out, "script: screenshot '"), pictures) << run.out;
    for (const char* scene : {"Start", "CharacterSelect", "Options", "PrepareOne", "LevelSelect"})
        EXPECT_NE(run.out.find(std::string("scene '") + scene + "' loaded"), std::string::npos) << scene;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(shots))
        files += e.path().extension() == ".png";
    EXPECT_EQ(files, pictures);
    std::filesystem::remove_all(shots);
}
