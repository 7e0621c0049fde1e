// The menus' test helpers: a headless screen on a chosen data folder and a fixed calendar day,
// taps on buttons found by name at their place on screen (through the same input queue as the
// mouse), and waits for a scene or an object to show.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "menus/start/start_controller.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace flail::test {

struct MenuScreen {
    explicit MenuScreen(int width = 1920, int height = 1080, std::filesystem::path dataDir = {})
        : ui(width, height, false, HarnessOptions{}, std::move(dataDir)) {
        StartController::setDateSource([this] { return today; });
    }
    ~MenuScreen() { StartController::setDateSource(nullptr); }

    std::string scene() { return ui.engine().sceneName(); }

    /// Loads `name` and runs a few frames so its controllers have started.
    bool open(const std::string& name) {
        if (!ui.loadScene(name)) return false;
        ui.runFrames(3);
        return scene() == name;
    }

    /// Taps the centre of the active, interactable button called `name`; false when there is none.
    bool tap(const std::string& name) {
        GameObject* go = GameObject::find(name);
        Button* b = go ? go->getComponent<Button>() : nullptr;
        if (!b || !b->interactable()) {
            ADD_FAILURE() << "no active button '" << name << "' in scene '" << scene() << "'";
            return false;
        }
        ui.tap(UiHarness::screenPointOf(go));
        ui.runFrames(2);
        return true;
    }

    /// Runs frames until `done` holds, at most `seconds` of game clock; true when it held.
    bool waitFor(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            ui.frame();
        }
        return done();
    }
    bool waitForScene(const std::string& name, double seconds = 3) {
        return waitFor([&] { return scene() == name; }, seconds) && (ui.runFrames(3), true);
    }
    static bool shows(const std::string& name) { return GameObject::find(name) != nullptr; }

    LocalDate today{2026, 12, 30};
    UiHarness ui;
};

} // namespace flail::test
