// The "Crowd" sandbox scene: many computer fighters of mixed characters in a big walled arena,
// two teams (tagged "AI" and "Player2") that never hurt their own side. A director keeps every
// fighter's target list to the living members of the other team and, when asked, sends in a fresh
// fighter a moment after one falls, so the brawl goes on for as long as a run needs (benchmarks,
// stability runs).
#pragma once

#include "battle/arena.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class ManAI;

struct CrowdSettings {
    int fighters = 16; // split into two teams, first half "AI", second half "Player2"
    bool respawn = true;
    float hp = 100;
    float respawnDelay = 2.5f; // seconds of game time after a death
};

class CrowdDirector : public Component {
  public:
    struct Team {
        const char* tag;
        std::vector<Ref<ManAI>> fighters;
    };
    Team teams[2] = {{"AI", {}}, {"Player2", {}}};
    CrowdSettings settings;
    ArenaBounds arena;
    int deaths = 0;
    int spawned = 0;

    /// Makes a fighter for team `team` (0 or 1) at `at` and wires the target lists. Main thread,
    /// outside a bus publish.
    ManAI* spawn(int team, Vec2 at);
    void onManEntityDie(Man* man);
    /// Living fighters now.
    int alive() const;

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void rewire();
    Vec2 spawnPoint(int team, int index) const;
    std::vector<std::pair<int, float>> pending_; // team, game time when due
    int nextSpot_[2] = {0, 0};
};

class CrowdScene {
  public:
    static constexpr const char* NAME = "Crowd";
    static constexpr float CAMERA_SIZE = 12.5f;
    static constexpr float FLOOR_HALF_HEIGHT = 11.5f;

    static CrowdSettings& settings();
    static void build();
};

} // namespace flail
