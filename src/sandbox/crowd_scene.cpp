// "Crowd": the arena, two teams of computer fighters and their director.
#include "sandbox/crowd_scene.h"

#include "combat/character_manager.h"
#include "combat/man_ai.h"
#include "content/effects/combat_effects.h"
#include "content/fighters/fighter_templates.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace flail {
namespace {
RegisterScene g_crowd(CrowdScene::NAME, &CrowdScene::build);

/// The outline, around its root at rest, that covers every character of the catalogue.
Rect crowdFootprint() {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Character& c : CharacterManager::characters()) {
        Rect b = FighterTemplates::entry(FighterTemplates::keyOf(c)).layout.bounds();
        x0 = std::min(x0, b.x);
        y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.width);
        y1 = std::max(y1, b.y + b.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The radius around its object's position that a collider's shape covers.
float reachOf(const Collider2D* c) {
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(c)) return circle->radius();
    if (auto* capsule = dynamic_cast<const CapsuleCollider2D*>(c))
        return 0.5f * std::max(capsule->size().x, capsule->size().y);
    if (auto* box = dynamic_cast<const BoxCollider2D*>(c)) return 0.5f * box->size().magnitude();
    float r = 0;
    if (auto* poly = dynamic_cast<const PolygonCollider2D*>(c))
        for (Vec2 p : poly->points())
            r = std::max(r, p.magnitude());
    return r;
}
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
    director->settings = s;
    director->arena = bounds;
    int count = std::max(0, s.fighters);
    CombatEffects::prewarm(count); // the arena filled the pools for a pair; a crowd strikes more
    int first = (count + 1) / 2;
    director->setGround(CrowdGround(bounds, crowdFootprint()), first, count - first);
    for (int i = 0; i < count; ++i) {
        int team = i < first ? 0 : 1;
        director->spawn(team, {});
    }
    // The characters come back in turn: waiting copies of each, so a respawn mostly builds nothing.
    if (count > 0)
        for (const Character& c : CharacterManager::characters())
            Resources::prewarm(c.prefab, WAITING_COPIES);
}

void CrowdDirector::setGround(const CrowdGround& ground, int perTeam0, int perTeam1) {
    ground_ = ground;
    // Room for the whole crowd twice over (a fighter coming back may still be listed): no growth mid-fight.
    const auto room = static_cast<size_t>(std::max(0, perTeam0 + perTeam1)) * 2;
    pending_.reserve(room);
    onFloor_.reserve(room);
    for (Team& t : teams)
        t.fighters.reserve(room);
    spots_[0] = ground.spots(0, perTeam0);
    spots_[1] = ground.spots(1, perTeam1);
    // A floor too small for the crowd shows at once: the outlines of two spots overlap.
    Rect f = ground.footprint();
    for (const std::vector<Vec2>& own : spots_)
        for (size_t i = 0; i < own.size(); ++i)
            for (size_t j = i + 1; j < own.size(); ++j)
                if (std::fabs(own[i].x - own[j].x) < f.width && std::fabs(own[i].y - own[j].y) < f.height) {
                    Log::warning("crowd: " + std::to_string(own.size()) +
                                 " fighters on one side are too many for this floor; they start touching");
                    return;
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

const std::vector<CrowdGround::Part>& CrowdDirector::partsOnFloor() {
    floorParts_.clear();
    for (const Ref<GameObject>& f : onFloor_) {
        GameObject* root = f.get();
        // A parked fighter (waiting to be placed again) is off the floor though its object lives.
        if (!root || root->destroyPending() || !root->activeInHierarchy()) continue;
        root->getComponentsInChildren<Collider2D>(colliders_);
        for (Collider2D* c : colliders_) {
            const Transform& t = c->gameObject()->transform;
            Vec3 s = t.lossyScale();
            float scale = std::max(std::fabs(s.x), std::fabs(s.y));
            floorParts_.push_back({t.transformPoint(c->offset()), reachOf(c) * scale});
        }
    }
    return floorParts_;
}

ManAI* CrowdDirector::spawnOnFreeGround(int team) {
    team = team == 0 ? 0 : 1;
    Vec2 at;
    return placeFor(team, at) ? spawn(team, at) : nullptr;
}

bool CrowdDirector::placeFor(int team, Vec2& at) {
    const std::vector<Vec2>& own = spots_[team];
    // The team's own spots first, starting after the last one used, so newcomers take turns.
    std::vector<Vec2>& preferred = preferred_;
    preferred.clear();
    for (size_t i = 0; i < own.size(); ++i)
        preferred.push_back(own[(static_cast<size_t>(nextSpot_[team]) + i) % own.size()]);
    if (!ground_.findFree(team, preferred, partsOnFloor(), at)) return false;
    for (size_t i = 0; i < preferred.size(); ++i)
        if (preferred[i] == at)
            nextSpot_[team] = static_cast<int>((static_cast<size_t>(nextSpot_[team]) + i + 1) % own.size());
    return true;
}

ManAI* CrowdDirector::spawn(int team, Vec2 at) {
    team = team == 0 ? 0 : 1;
    if (at == Vec2{} && !spots_[team].empty()) {
        // The starting line-up: the team's spots in turn (the floor is empty, each has its own).
        at = spots_[team][static_cast<size_t>(nextSpot_[team]) % spots_[team].size()];
        nextSpot_[team] = static_cast<int>((static_cast<size_t>(nextSpot_[team]) + 1) % spots_[team].size());
    }
    int character = spawned % static_cast<int>(CharacterManager::characters().size());
    Man* man = Arena::spawn(character, at, false, teams[team].tag, settings.hp);
    if (!man) return nullptr;
    ++spawned;
    auto* ai = static_cast<ManAI*>(man);
    if (std::find(onFloor_.begin(), onFloor_.end(), Ref<GameObject>(man->gameObject())) == onFloor_.end())
        onFloor_.push_back(man->gameObject()); // a reused fighter may still be listed
    ai->attackAvoid = {teams[team].tag};       // never hurt their own side
    teams[team].fighters.push_back(ai);
    rewire();
    return ai;
}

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
            if (ai->targetIndex >= static_cast<int>(ai->players.size())) ai->targetIndex = 0;
        }
    }
}

void CrowdDirector::onManEntityDie(Man* man) {
    if (!man) return;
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
    std::erase_if(onFloor_, [](const Ref<GameObject>& f) { return !f || !f->activeInHierarchy(); });
    for (size_t i = 0; i < pending_.size();) {
        if (Time::time() >= pending_[i].second) {
            int team = pending_[i].first;
            Vec2 at;
            if (placeFor(team, at)) {
                spawn(team, at);
                pending_.erase(pending_.begin() + static_cast<long>(i));
                continue;
            }
            pending_[i].second = Time::time() + settings.retryDelay; // the half is crowded: wait
        }
        ++i;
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
