// The "Crowd" sandbox scene: many computer fighters of mixed characters in a big walled arena,
// two teams (tagged "AI" and "Player2") that never hurt their own side. A director keeps every
// fighter's target list to the living members of the other team and, when asked, sends in a fresh
// fighter a moment after one falls, so the brawl goes on for as long as a run needs (benchmarks,
// stability runs). Each team starts spread over its half of the floor; a newcomer waits until it
// has clear ground to stand on.
#pragma once

#include "battle/arena.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "sandbox/crowd_ground.h"

#include <vector>

namespace flail {

class Collider2D;

class ManAI;

struct CrowdSettings {
    int fighters = 16; // split into two teams, first half "AI", second half "Player2"
    bool respawn = true;
    float hp = 100;
    float respawnDelay = 2.5f; // seconds of game time after a death
    float retryDelay = 0.25f;  // seconds of game time before a newcomer looks for clear ground again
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
    /// Makes a fighter for team `team` on the first of the team's own spots whose ground is clear,
    /// or else the roomiest clear place on its half; nullptr (nothing made) when the half is full.
    ManAI* spawnOnFreeGround(int team);
    /// The parts of every fighter still on the floor (the fallen too, until they are removed or
    /// parked for reuse). Valid until the next call.
    const std::vector<CrowdGround::Part>& partsOnFloor();
    /// The team's starting spots, spread over its half of the floor.
    const std::vector<Vec2>& spots(int team) const { return spots_[team == 0 ? 0 : 1]; }
    /// The ground plan; set up by the scene before the first spawn.
    void setGround(const CrowdGround& ground, int perTeam0, int perTeam1);
    void onManEntityDie(Man* man);
    /// Living fighters now.
    int alive() const;

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void rewire();
    /// A clear place for a newcomer of team `team`; false when its half is full.
    bool placeFor(int team, Vec2& at);
    std::vector<std::pair<int, float>> pending_; // team, game time when due
    std::vector<Ref<GameObject>> onFloor_;       // every fighter placed, until destroyed or parked
    std::vector<CrowdGround::Part> floorParts_;  // partsOnFloor()'s answer, storage kept
    std::vector<Collider2D*> colliders_;         // and its scratch list
    std::vector<Vec2> preferred_;                // placeFor()'s spots in turn, storage kept
    std::vector<Vec2> spots_[2];
    CrowdGround ground_{{}, {}};
    int nextSpot_[2] = {0, 0};
};

class CrowdScene {
  public:
    static constexpr const char* NAME = "Crowd";
    static constexpr float CAMERA_SIZE = 12.5f;
    static constexpr float FLOOR_HALF_HEIGHT = 11.5f;
    /// Waiting copies of every character made at load, beyond those on the floor.
    static constexpr int WAITING_COPIES = 2;

    static CrowdSettings& settings();
    static void build();
};

} // namespace flail
