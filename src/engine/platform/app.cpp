// App implementation. Addresses reach openUrl from outside input (remote texts), so only a
// plain http(s) address is ever passed on: no other scheme can start an app or read a file.
#include "engine/platform/app.h"
#include "engine/base/text_util.h"

#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <atomic>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#ifndef FLAIL_VERSION
#define FLAIL_VERSION "0.0.0"
#endif

namespace flail {
namespace {

std::atomic<int> frameRate{App::DEFAULT_FRAME_RATE};
std::atomic<bool> quitFlag{false};

App::UrlOpener& opener() {
    static App::UrlOpener current;
    return current;
}

} // namespace

int App::targetFrameRate() {
    return frameRate.load();
}

void App::setTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1) {
        Log::warning("App: target frame rate " + std::to_string(framesPerSecond) + " refused, keeping " +
                     std::to_string(frameRate.load()));
        return;
    }
    frameRate.store(framesPerSecond);
}

std::string_view App::version() {
    return FLAIL_VERSION;
}

PlatformKind App::platform() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return PlatformKind::IOS;
#else
    return PlatformKind::Other;
#endif
}

bool App::isWebAddress(std::string_view url) {
    size_t hostStart;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false; // spaces and control characters
    }
    // A host must follow the scheme (not "https://" alone, not "https:///path").
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool App::openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        Log::error("App: refused to open '" + printableForLog(url, 200) +
                   "': only http and https addresses are opened");
        return false;
    }
    std::string text(url);
    const UrlOpener& current = opener();
    return current ? current(text) : platform::systemOpenUrl(text);
}

App::UrlOpener App::setUrlOpener(UrlOpener replacement) {
    UrlOpener previous = std::move(opener());
    opener() = std::move(replacement);
    return previous;
}

void App::quit() {
    quitFlag.store(true);
}
bool App::quitRequested() {
    return quitFlag.load();
}
void App::resetQuit() {
    quitFlag.store(false);
}

} // namespace flail
