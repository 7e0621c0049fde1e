// Platform services set-up and the per-frame poll (web results, the store's owed writes).
#include "engine/platform/platform_services.h"

#include "engine/platform/app.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/web.h"
#include "engine/scene/engine.h"

namespace flail {

PlatformServices::PlatformServices(Engine& engine, const std::filesystem::path& dataDir) : engine_(engine) {
    if (!dataDir.empty()) Files::setDataDir(dataDir);
    if (!Files::createDir(Files::dataDir()))
        Log::error("data folder " + Files::dataDir().string() + " cannot be made");
    Prefs::open();
    // Headless runs (tests, demos, scripts) never start the system's browser: a tap on a link
    // is logged instead. A test that wants to see the address installs its own opener.
    if (engine_.config().headless) {
        previousOpener_ = App::setUrlOpener([](const std::string& url) {
            Log::info("headless: not opening " + url);
            return true;
        });
        replacedOpener_ = true;
        // Its frames cost no real time: a local file fetched on the worker would arrive after
        // however many frames the thread took, and a seeded run would play differently.
        Web::setReadFilesInPlace(true);
    }
    engine_.addHooks(this);
    engine_.addPauseListener([](bool paused) {
        if (paused) Prefs::checkpoint();
    });
}

PlatformServices::~PlatformServices() {
    // The engine may already be gone (its objects' last writes came first, which is what we want).
    if (Engine::current() == &engine_) engine_.removeHooks(this);
    Web::shutdown();
    Web::setReadFilesInPlace(false);
    Prefs::close();
    if (replacedOpener_) App::setUrlOpener(std::move(previousOpener_));
}

void PlatformServices::pollEvents(Engine&) {
    Web::update();
    Prefs::poll();
}

} // namespace flail
