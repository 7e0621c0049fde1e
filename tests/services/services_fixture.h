// Shared set-up of the services tests: a headless harness, a fresh simulated ad network, a status
// text written to a file in the data folder, and a loop that runs frames until the web worker has
// delivered (bounded in real time, so a broken request fails the test instead of hanging it).
#pragma once

#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/web.h"
#include "services/ad_service.h"
#include "services/ads_control.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace flail::test {

// Every test starts on a fresh simulated network and the built-in status address, and whatever
// it changes is put back after it (support/clean_process.h).
struct ServicesTest : ::testing::Test {

    SimulatedAdNetwork& network() { return *SimulatedAdNetwork::active(); }

    /// Writes `text` as a status file and returns its file:// address.
    std::string statusFile(const std::string& text, const std::string& name = "status.txt") {
        std::filesystem::path file = h.dataDir() / name;
        EXPECT_TRUE(Files::writeText(file, text));
        return "file://" + file.string();
    }

    /// Runs frames until `done` holds or `realSeconds` of wall time pass; true when it held.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// The manager made through Instence() against `url`, run until its status request is done.
    AdsTovak* startManager(const std::string& url) {
        AdsTovak::setDefaultUrl(url);
        AdsTovak* ads = AdsTovak::Instence();
        EXPECT_NE(ads, nullptr);
        EXPECT_TRUE(runUntil([ads] { return ads->statusDone(); }));
        h.frame();
        return ads;
    }

    Harness h;
};

inline const char* FULL_STATUS =
    "<appkey>KEY-1</appkey><moregame>https://more.example.com/g</moregame>"
    "<sharebody>Play Flail!</sharebody><rateus>http://rate.example.com/r</rateus>"
    "<feedback>off</feedback><suspend>off</suspend>";

} // namespace flail::test
