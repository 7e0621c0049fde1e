// Hand-made fighters for the combat tests: a root with a body and both fighter components (one
// of them disabled, as the spawners leave it), a few parts with colliders and hit detection, and
// tiny stand-ins for the effect templates, the hit-flash material and the sound clips, so every
// effect, flash and sound of a hit can be seen. Nothing here depends on the real fighter content.
#pragma once

#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "combat/man.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "support/harness.h"
#include "support/test_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flail::test {

/// Every object made from the stand-in effect templates, with the path it came from.
struct EffectLog {
    struct Made {
        std::string path;
        Ref<GameObject> object;
        Vec3 position; // where it stands now (filled by of() while it is alive)
    };
    std::vector<Made> made;

    static EffectLog& get() {
        static EffectLog log;
        return log;
    }
    std::vector<Made> of(std::string_view path) const {
        std::vector<Made> out;
        for (const Made& m : made)
            if (m.path == path) {
                Made copy = m;
                if (GameObject* go = m.object.get()) copy.position = go->transform.position();
                out.push_back(copy);
            }
        return out;
    }
    int count(std::string_view path) const { return static_cast<int>(of(path).size()); }
    /// Still in play: pooled effects go back to their pool (inactive) rather than away.
    int alive(std::string_view path) const {
        int n = 0;
        for (const Made& m : of(path))
            n += m.object && m.object->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

/// A player fighter that also writes down what the hit chain hands it.
class RecordingPlayer : public ManPlayer {
  public:
    std::vector<int> combos;        // each onCombo's count
    std::vector<int> comboAtDamage; // this fighter's own combo when its damage arrived
    std::vector<float> damages;
    int pushes = 0; // fighter pushes (onCollission) this fighter made

    void onCollission(Man* target) override {
        ++pushes;
        ManPlayer::onCollission(target);
    }

    void onCombo(Man* target, FightCollider* targetCollision, int count, Vec3 hitPos) override {
        combos.push_back(count);
        ManPlayer::onCombo(target, targetCollision, count, hitPos);
    }
    void onDamage(Man* damageFrom, float damage) override {
        comboAtDamage.push_back(combo);
        damages.push_back(damage);
        ManPlayer::onDamage(damageFrom, damage);
    }
};

struct TestFighter {
    GameObject* root = nullptr;
    Rigidbody2D* rb = nullptr;
    RecordingPlayer* player = nullptr; // enabled for player fighters
    ManAI* ai = nullptr;               // enabled for computer fighters
    bool isPlayer = true;
    Man* man() const { return isPlayer ? static_cast<Man*>(player) : static_cast<Man*>(ai); }
};

class CombatTest : public ::testing::Test {
    Resources::Registrations savedResources_; // put back on teardown; first, so it is saved first
  protected:
    static constexpr Color OWN_TINT{0.2f, 0.6f, 0.3f, 1};

    CombatTest() : savedResources_(Resources::registrations()) {
        EventService::Instance().ClearAll();
        Resources::clearCache();
        EffectLog::get().made.clear();
        for (const char* path : {Constants::Prefabs::PREFAB_BLOOD, Constants::Prefabs::PREFAB_BLOOD_NO,
                                 Constants::Prefabs::PREFAB_HEAD_KICK, Constants::Prefabs::PREFAB_BODY_KICK})
            Resources::registerTemplate(path, [p = std::string(path)]() -> GameObject* {
                GameObject* go = GameObject::create("fx " + p);
                if (p == Constants::Prefabs::PREFAB_HEAD_KICK) go->addComponent<HeadKick>();
                if (p == Constants::Prefabs::PREFAB_BODY_KICK) go->addComponent<BodyKick>();
                EffectLog::get().made.push_back({p, go, {}});
                return go;
            });
        Material::define(Constants::Material::MATERIAL_COLOR_RED, Color{1, 0, 0, 1});
        red = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_RED);
        own = std::make_shared<Material>("own", OWN_TINT);
        Resources::registerLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
            return toneClip(std::string(path), 20.0f);
        });
        sound = SoundManager::instance();
    }
    ~CombatTest() override {
        EventService::Instance().ClearAll();
        // The real effect templates and clip loader come back for the tests that run next.
        Resources::restore(std::move(savedResources_));
        Time::setTimeScale(1);
    }

    /// A fighter whose root (mass `mass`, kg) sits at `pos`; the other fighter component is
    /// disabled right away, before any part starts. Tags: "Player1" or "AI".
    TestFighter makeFighter(const std::string& name, bool isPlayer, Vec2 pos, float mass = 1) {
        TestFighter f;
        f.isPlayer = isPlayer;
        f.root = GameObject::create(name);
        f.root->tag = isPlayer ? Constants::Tag::TAG_PLAYER_1 : Constants::Tag::TAG_AI;
        f.root->transform.setPosition(pos);
        f.rb = f.root->addComponent<Rigidbody2D>();
        f.rb->setMass(mass);
        f.player = f.root->addComponent<RecordingPlayer>();
        f.ai = f.root->addComponent<ManAI>();
        (isPlayer ? static_cast<Component*>(f.ai) : static_cast<Component*>(f.player))->setEnabled(false);
        f.player->forceAnchor = f.root;
        f.ai->forceAnchor = f.root;
        group_ -= 1;
        groups_.push_back({f.root, group_});
        return f;
    }

    /// A part of `f` at local offset `at`: its own body (`mass` kg), a disc collider that never
    /// touches the fighter's other parts, a sprite renderer tinted OWN_TINT, and hit detection T.
    template <class T>
    T* addPart(TestFighter& f, const std::string& name, const char* tag, Vec2 at, float mass = 1,
               float radius = 0.25f) {
        GameObject* go = GameObject::create(name, f.root);
        go->tag = tag;
        go->transform.setLocalPosition(at);
        go->addComponent<Rigidbody2D>()->setMass(mass);
        auto* shape = go->addComponent<CircleCollider2D>();
        shape->setRadius(radius);
        shape->setGroupIndex(groupOf(f.root));
        go->addComponent<SpriteRenderer>()->setMaterial(own);
        T* part = go->addComponent<T>();
        part->ownerGameObject = f.root;
        return part;
    }

    /// Runs exactly one physics step (with the fixed updates before it and contacts after it).
    void stepOnce() {
        int64_t before = h.engine().physics().stepCount();
        h.frame(Time::FIXED_DELTA_TIME / Time::timeScale());
        ASSERT_EQ(h.engine().physics().stepCount(), before + 1);
    }

    /// What a part hears when it begins touching `other` at world point `point`.
    static Collision contactWith(FightCollider* other, Vec2 point) {
        Collision c;
        c.gameObject = other->gameObject();
        c.collider = other->getComponent<Collider2D>();
        c.rigidbody = other->getComponent<Rigidbody2D>();
        c.contactCount = 1;
        c.contacts[0].point = point;
        return c;
    }
    /// One contact as the physics layer delivers it: `first`'s handler, then `second`'s.
    static void touch(FightCollider* first, FightCollider* second, Vec2 point) {
        first->onCollisionEnter(contactWith(second, point));
        second->onCollisionEnter(contactWith(first, point));
    }

    static Rigidbody2D* bodyOf(Component* part) { return part->getComponent<Rigidbody2D>(); }

    /// Effects currently sounding on the manager's one-shot channel.
    int sounds() const { return sound->oneShotAudio->oneShotCount(); }
    int dieCount() const { return static_cast<int>(deaths.size()); }
    /// Starts recording DIE_MAN payloads into `deaths`.
    void listenForDeaths() {
        EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Subscribe(
            {this, &dieTag, [this](Man* m) { deaths.push_back(m); }});
    }

    struct Device {
        Device() { Audio::init(true); }
        ~Device() { Audio::shutdown(); }
    } device;
    Harness h;
    SoundManager* sound = nullptr;
    std::shared_ptr<Material> red;
    std::shared_ptr<Material> own;
    std::vector<Man*> deaths;

  private:
    int16_t groupOf(GameObject* root) const {
        for (const auto& [r, g] : groups_)
            if (r == root) return g;
        return 0;
    }
    static inline const char dieTag = 0;
    int16_t group_ = 0;
    std::vector<std::pair<GameObject*, int16_t>> groups_;
};

} // namespace flail::test
