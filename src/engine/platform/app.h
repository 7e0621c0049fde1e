// App: process-wide facts and requests of the running program: target frame rate, version
// text, package id, platform kind, opening a web address outside the game, and quitting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flail {

enum class PlatformKind { Android, IOS, Other };

class App {
  public:
    /// Opens an already checked http(s) address; true when the system took it.
    using UrlOpener = std::function<bool(const std::string& url)>;

    static constexpr int DEFAULT_FRAME_RATE = 60;
    static constexpr const char* PACKAGE_ID = "com.flail.game";

    /// Frames per second the frame loop aims for. Main thread.
    static int targetFrameRate();
    /// Values below 1 are refused with a warning (the rate stays as it was). Main thread.
    static void setTargetFrameRate(int framesPerSecond);

    /// The build's version text, e.g. "0.1.0". Any thread.
    static std::string_view version();
    /// The store package identifier. Any thread.
    static std::string_view packageId() { return PACKAGE_ID; }
    /// The platform this build was compiled for. Any thread.
    static PlatformKind platform();

    /// Hands `url` to the system's browser when it is a plain http or https address with a
    /// host and no spaces or control characters; anything else is logged and refused. Returns
    /// whether the opener accepted it. Main thread.
    static bool openUrl(std::string_view url);
    /// Replaces who opens addresses (tests record instead of launching a browser); nullptr
    /// restores the system opener. Returns the previous one. Main thread.
    static UrlOpener setUrlOpener(UrlOpener opener);
    /// The check openUrl applies, without opening anything.
    static bool isWebAddress(std::string_view url);

    /// Asks the frame loop to end after the current frame. Any thread.
    static void quit();
    static bool quitRequested();
    /// Clears a quit request (tests, or a loop that refuses to end). Any thread.
    static void resetQuit();
};

} // namespace flail
