// "Crowd": the arena, two teams of computer fighters and their director.
#include "scenes/crowd_scene.h"

#include "combat/character_manager.h"
#include "combat/man_ai.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {
namespace {
RegisterScene g_crowd(CrowdScene::NAME, &CrowdScene::build);
constexpr int SPOTS_PER_TEAM = 8; // two columns of four on each team's half
} // namespace

CrowdSettings& CrowdScene::settings() {
    static CrowdSettings s;
    return s;
}

void CrowdScene::build() {
    const CrowdSettings& s = settings();
    Arena::camera(CAMERA_SIZE);
    ArenaBounds bounds = Arena::build(Arena::halfWidthFor(CAMERA_SIZE), FLOOR_HALF_HEIGHT);
    GameObject* go = GameObject::create("CrowdDirector");
    auto* director = go->addComponent<CrowdDirector>();
    // The settings and the arena are handed over before the first spawn, which reads both: hp for
    // the fighter and the arena's half sizes for its spot.
    director->settings = s;
    director->arena = bounds;
    // A negative count builds an empty arena. The half is rounded up, so an odd count gives team 0
    // the extra fighter: 5 makes 3 against 2.
    int count = std::max(0, s.fighters);
    int first = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        int team = i < first ? 0 : 1;
        director->spawn(team, {});
    }
}

void CrowdDirector::awake() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Subscribe(
        {this, &CrowdDirector::onManEntityDie});
}

void CrowdDirector::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Unsubscribe(
        {this, &CrowdDirector::onManEntityDie});
}

// Spots repeat after eight, so a ninth fighter gets the first one's place. Even spots take the
// outer column and odd ones the inner; spot / 2 picks the row. Index 11 gives spot 3: 0.42 of the
// half width, and 0.72 - 0.48 = 0.24 of the half height.
Vec2 CrowdDirector::spawnPoint(int team, int index) const {
    int spot = index % SPOTS_PER_TEAM;
    float side = team == 0 ? -1.0f : 1.0f;
    float x = side * arena.halfWidth * (spot % 2 == 0 ? 0.78f : 0.42f);
    float y = arena.halfHeight * (0.72f - 0.48f * static_cast<float>(spot / 2));
    return {x, y};
}

ManAI* CrowdDirector::spawn(int team, Vec2 at) {
    team = team == 0 ? 0 : 1;
    // The zero vector means "choose a spot", so the exact origin cannot be asked for.
    if (at == Vec2{}) at = spawnPoint(team, nextSpot_[team]++);
    int character = spawned % static_cast<int>(CharacterManager::characters().size());
    Man* man = Arena::spawn(character, at, false, teams[team].tag, settings.hp);
    if (!man) return nullptr;
    ++spawned;
    // An unchecked downcast: Arena::spawn has to return a ManAI here.
    auto* ai = static_cast<ManAI*>(man);
    ai->attackAvoid = {teams[team].tag}; // never hurt their own side
    teams[team].fighters.push_back(ai);
    rewire();
    return ai;
}

// Both teams are pruned before any list is rebuilt, since the second pass dereferences the other
// team's entries without a check.
void CrowdDirector::rewire() {
    for (int t = 0; t < 2; ++t) {
        std::erase_if(teams[t].fighters, [](const Ref<ManAI>& f) { return !f || !f->isAlive(); });
    }
    for (int t = 0; t < 2; ++t) {
        const Team& foes = teams[1 - t];
        for (const Ref<ManAI>& f : teams[t].fighters) {
            ManAI* ai = f.get();
            ai->players.clear();
            for (const Ref<ManAI>& e : foes.fighters)
                ai->players.push_back(e->gameObject());
            // A list that shrank from 4 to 3 leaves index 3 past its end; it goes back to 0.
            if (ai->targetIndex >= static_cast<int>(ai->players.size())) ai->targetIndex = 0;
        }
    }
}

void CrowdDirector::onManEntityDie(Man* man) {
    if (!man) return;
    // rewire erases the dead man from his team, so the team has to be found first; a man on
    // neither list is not counted.
    int team = -1;
    for (int t = 0; t < 2 && team < 0; ++t)
        for (const Ref<ManAI>& f : teams[t].fighters)
            if (f.get() == man) team = t;
    if (team < 0) return;
    ++deaths;
    rewire(); // the dead one drops out of every list
    if (settings.respawn) pending_.push_back({team, Time::time() + settings.respawnDelay});
}

void CrowdDirector::update() {
    // New fighters join outside the bus publish that announced the death (they subscribe to it).
    for (size_t i = 0; i < pending_.size();) {
        if (Time::time() >= pending_[i].second) {
            int team = pending_[i].first;
            // The next entry slides into slot i, so i stays put. The team is copied out first
            // because the erase removes its entry.
            pending_.erase(pending_.begin() + static_cast<long>(i));
            spawn(team, {});
        } else {
            ++i;
        }
    }
}

int CrowdDirector::alive() const {
    int n = 0;
    for (const Team& t : teams)
        for (const Ref<ManAI>& f : t.fighters)
            if (f && f->isAlive()) ++n;
    return n;
}

} // namespace flail
