// Physics benchmarks: one step of four rag-dolls (15 bodies, 14 joints each, mostly limited
// hinges) brawling in a walled arena, through the engine and through raw Box2D with the same
// bodies, shapes, masses and pushes; then whole engine frames (empty, 60 bodies, the rag-dolls).
// Both sides solve each fixed step as PhysicsWorld::SUB_STEPS equal sub-steps with the forces kept
// across them, so the ratio is our wrapper's overhead alone. Prints the engine/raw ratio at the end:
// the one interleaved in one run first (the figure to read), the separate-run one beside it.
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h> // the raw half of the comparison

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace flail;

namespace {

// ---- one rag-doll, as data shared by both builds ---------------------------------------------

struct Part {
    const char* name;
    Vec2 at;  // centre, relative to the torso
    Vec2 box; // full size; x == 0 means a circle of radius box.y
    float mass;
    int parent; // -1: the torso itself
    Vec2 pin;   // joint anchor, relative to the torso
    bool hinge; // else a weld
    float lower, upper;
};

const Part PARTS[] = {
    {"torso", {0, 0}, {0.6f, 1.0f}, 3, -1, {}, false, 0, 0},
    {"head", {0, 0.8f}, {0, 0.25f}, 1, 0, {0, 0.55f}, true, -30, 30},
    {"upperArmL", {-0.55f, 0.35f}, {0.5f, 0.16f}, 0.4f, 0, {-0.3f, 0.35f}, true, -90, 90},
    {"lowerArmL", {-1.05f, 0.35f}, {0.5f, 0.14f}, 0.3f, 2, {-0.8f, 0.35f}, true, -120, 0},
    {"handL", {-1.37f, 0.35f}, {0, 0.09f}, 0.1f, 3, {-1.3f, 0.35f}, true, -30, 30},
    {"upperArmR", {0.55f, 0.35f}, {0.5f, 0.16f}, 0.4f, 0, {0.3f, 0.35f}, true, -90, 90},
    {"lowerArmR", {1.05f, 0.35f}, {0.5f, 0.14f}, 0.3f, 5, {0.8f, 0.35f}, true, 0, 120},
    {"handR", {1.37f, 0.35f}, {0, 0.09f}, 0.1f, 6, {1.3f, 0.35f}, true, -30, 30},
    {"thighL", {-0.15f, -0.75f}, {0.18f, 0.5f}, 0.6f, 0, {-0.15f, -0.5f}, true, -60, 60},
    {"shinL", {-0.15f, -1.25f}, {0.16f, 0.5f}, 0.4f, 8, {-0.15f, -1.0f}, true, 0, 120},
    {"footL", {-0.05f, -1.55f}, {0.3f, 0.1f}, 0.2f, 9, {-0.15f, -1.5f}, false, 0, 0},
    {"thighR", {0.15f, -0.75f}, {0.18f, 0.5f}, 0.6f, 0, {0.15f, -0.5f}, true, -60, 60},
    {"shinR", {0.15f, -1.25f}, {0.16f, 0.5f}, 0.4f, 11, {0.15f, -1.0f}, true, 0, 120},
    {"footR", {0.25f, -1.55f}, {0.3f, 0.1f}, 0.2f, 12, {0.15f, -1.5f}, false, 0, 0},
    {"weapon", {1.37f, 0.85f}, {0.1f, 1.2f}, 0.5f, 7, {1.37f, 0.35f}, false, 0, 0},
};
constexpr int PART_COUNT = sizeof(PARTS) / sizeof(PARTS[0]);
const Vec2 DOLLS[] = {{-1.5f, 1.6f}, {1.5f, 1.6f}, {-1.5f, -1.6f}, {1.5f, -1.6f}}; // overlapping: they touch
constexpr float ARENA = 6;
constexpr float DT = Time::FIXED_DELTA_TIME;

/// The push each torso gets every step: towards the centre, with a swirl that changes over time.
Vec2 push(Vec2 torso, int doll, int step) {
    Vec2 in = (Vec2{} - torso).normalized() * 20.0f;
    float swirl = 12.0f * std::sin(0.05f * float(step) + float(doll));
    return in + Vec2{-in.y, in.x}.normalized() * swirl;
}

// ---- the engine build ------------------------------------------------------------------------

struct EngineArena {
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    std::vector<Rigidbody2D*> torsos;
    int step = 0;

    EngineArena() {
        EngineConfig cfg;
        cfg.clock = &clock;
        cfg.seed = 7;
        engine = std::make_unique<Engine>(cfg);
    }
    void walls() {
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::create("Bounder");
            bool vertical = i < 2;
            w->transform.setPosition(vertical ? Vec2{i == 0 ? -ARENA : ARENA, 0}
                                              : Vec2{0, i == 2 ? -ARENA : ARENA});
            w->addComponent<BoxCollider2D>()->setSize(vertical ? Vec2{0.5f, 2 * ARENA}
                                                               : Vec2{2 * ARENA, 0.5f});
        }
    }
    void dolls() {
        for (int d = 0; d < 4; ++d) {
            std::vector<GameObject*> parts;
            for (const Part& p : PARTS) {
                GameObject* go = GameObject::create(p.name, parts.empty() ? nullptr : parts[0]);
                go->transform.setPosition(DOLLS[d] + p.at);
                auto* rb = go->addComponent<Rigidbody2D>();
                rb->setMass(p.mass);
                rb->setLinearDrag(0.5f);
                Collider2D* c;
                if (p.box.x == 0) {
                    auto* circle = go->addComponent<CircleCollider2D>();
                    circle->setRadius(p.box.y);
                    c = circle;
                } else {
                    auto* box = go->addComponent<BoxCollider2D>();
                    box->setSize(p.box);
                    c = box;
                }
                c->setGroupIndex(static_cast<int16_t>(-1 - d));
                if (p.parent >= 0) {
                    Vec2 anchor = p.pin - p.at;
                    if (p.hinge) {
                        auto* j = go->addComponent<HingeJoint2D>();
                        j->setConnectedBody(
                            parts[static_cast<size_t>(p.parent)]->getComponent<Rigidbody2D>());
                        j->setAnchor(anchor);
                        j->setLimits(p.lower, p.upper);
                        j->setUseLimits(true);
                    } else {
                        auto* j = go->addComponent<FixedJoint2D>();
                        j->setConnectedBody(
                            parts[static_cast<size_t>(p.parent)]->getComponent<Rigidbody2D>());
                        j->setAnchor(anchor);
                    }
                }
                parts.push_back(go);
            }
            torsos.push_back(parts[0]->getComponent<Rigidbody2D>());
        }
    }
    void pushAll() {
        for (size_t d = 0; d < torsos.size(); ++d)
            torsos[d]->addForce(push(torsos[d]->position(), int(d), step));
        ++step;
    }
    void physicsStep() {
        pushAll();
        engine->physics().step(DT);
        engine->physics().deliverContacts();
    }
};

// ---- the raw Box2D build ---------------------------------------------------------------------

struct RawArena {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> torsos;
    int step = 0;

    RawArena() {
        // As the engine does: forces stay on across the sub-steps and are cleared after the last.
        world.SetAutoClearForces(false);
        for (int d = 0; d < 4; ++d) {
            std::vector<b2Body*> parts;
            for (const Part& p : PARTS) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                Vec2 at = DOLLS[d] + p.at;
                def.position.Set(at.x, at.y);
                def.linearDamping = 0.5f;
                def.angularDamping = 0.05f;
                b2Body* b = world.CreateBody(&def);
                b2FixtureDef fd;
                b2CircleShape circle;
                b2PolygonShape box;
                float area;
                if (p.box.x == 0) {
                    circle.m_radius = p.box.y;
                    fd.shape = &circle;
                    area = b2_pi * p.box.y * p.box.y;
                } else {
                    box.SetAsBox(p.box.x / 2, p.box.y / 2);
                    fd.shape = &box;
                    area = p.box.x * p.box.y;
                }
                fd.density = p.mass / area; // the same mass and inertia as the engine's explicit mass
                fd.friction = 0.4f;
                fd.filter.groupIndex = static_cast<int16_t>(-1 - d);
                b->CreateFixture(&fd);
                if (p.parent >= 0) {
                    b2Body* other = parts[static_cast<size_t>(p.parent)];
                    b2Vec2 pin(DOLLS[d].x + p.pin.x, DOLLS[d].y + p.pin.y);
                    if (p.hinge) {
                        b2RevoluteJointDef jd;
                        jd.Initialize(other, b, pin);
                        jd.enableLimit = true;
                        jd.lowerAngle = p.lower * DEG2RAD;
                        jd.upperAngle = p.upper * DEG2RAD;
                        world.CreateJoint(&jd);
                    } else {
                        b2WeldJointDef jd;
                        jd.Initialize(other, b, pin);
                        world.CreateJoint(&jd);
                    }
                }
                parts.push_back(b);
            }
            torsos.push_back(parts[0]);
        }
        // Walls last, as the engine makes scenery bodies after the rigidbodies.
        for (int i = 0; i < 4; ++i) {
            bool vertical = i < 2;
            b2BodyDef def;
            Vec2 at = vertical ? Vec2{i == 0 ? -ARENA : ARENA, 0} : Vec2{0, i == 2 ? -ARENA : ARENA};
            def.position.Set(at.x, at.y);
            b2Body* w = world.CreateBody(&def);
            b2PolygonShape box;
            Vec2 size = vertical ? Vec2{0.5f, 2 * ARENA} : Vec2{2 * ARENA, 0.5f};
            box.SetAsBox(size.x / 2, size.y / 2);
            w->CreateFixture(&box, 0);
        }
    }
    void physicsStep() {
        for (size_t d = 0; d < torsos.size(); ++d) {
            b2Vec2 p = torsos[d]->GetPosition();
            Vec2 f = push({p.x, p.y}, int(d), step);
            torsos[d]->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        }
        ++step;
        const float sub = DT / static_cast<float>(PhysicsWorld::SUB_STEPS);
        for (int i = 0; i < PhysicsWorld::SUB_STEPS; ++i)
            world.Step(sub, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
        world.ClearForces();
    }
};

constexpr int WARM_UP_STEPS = 100; // into the scrum, where most contacts are

void BM_RagdollStep_Engine(benchmark::State& state) {
    EngineArena a;
    a.dolls();
    a.walls();
    for (int i = 0; i < WARM_UP_STEPS; ++i)
        a.physicsStep();
    for (auto _ : state)
        a.physicsStep();
    state.counters["bodies"] = a.engine->physics().rigidbodyCount();
    state.counters["joints"] = a.engine->physics().jointCount();
    state.counters["contacts"] = a.engine->physics().contactCount();
}

void BM_RagdollStep_RawBox2D(benchmark::State& state) {
    RawArena a;
    for (int i = 0; i < WARM_UP_STEPS; ++i)
        a.physicsStep();
    for (auto _ : state)
        a.physicsStep();
    state.counters["bodies"] = a.world.GetBodyCount() - 4;
    state.counters["joints"] = a.world.GetJointCount();
    state.counters["contacts"] = a.world.GetContactCount();
}

/// Both builds in one run, a step of each in turn, each step timed on its own: load from other
/// processes then hits both alike. The ratio is the median over blocks of 100 step pairs.
void BM_RagdollStep_Interleaved(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    EngineArena e;
    e.dolls();
    e.walls();
    RawArena r;
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        e.physicsStep();
        r.physicsStep();
    }
    double engineTotal = 0, rawTotal = 0, engineBlock = 0, rawBlock = 0;
    std::vector<double> ratios;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        e.physicsStep();
        auto t1 = Clock::now();
        r.physicsStep();
        auto t2 = Clock::now();
        double de = std::chrono::duration<double, std::micro>(t1 - t0).count();
        double dr = std::chrono::duration<double, std::micro>(t2 - t1).count();
        engineTotal += de;
        rawTotal += dr;
        engineBlock += de;
        rawBlock += dr;
        if (++n % 100 == 0) {
            ratios.push_back(engineBlock / rawBlock);
            engineBlock = rawBlock = 0;
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["engine_us"] = engineTotal / n;
    state.counters["raw_us"] = rawTotal / n;
    state.counters["ratio"] = ratios.empty() ? engineTotal / rawTotal : ratios[ratios.size() / 2];
}

/// A whole frame of 0.02 s (exactly one fixed step) with the rag-dolls pushed from fixedUpdate.
class Pusher : public Component {
  public:
    EngineArena* arena = nullptr;

  protected:
    void fixedUpdate() override { arena->pushAll(); }
};

void BM_RagdollFrame_Engine(benchmark::State& state) {
    EngineArena a;
    a.dolls();
    a.walls();
    GameObject::create("pusher")->addComponent<Pusher>()->arena = &a;
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        a.clock.advance(DT);
        a.engine->frame();
    }
    for (auto _ : state) {
        a.clock.advance(DT);
        a.engine->frame();
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    EngineArena a;
    for (auto _ : state) {
        a.clock.advance(1.0 / 60.0);
        a.engine->frame();
    }
}

/// 60 bouncing balls in the arena, frames of 1/60 s (so 5 steps every 6 frames).
void BM_Frame60Bodies(benchmark::State& state) {
    EngineArena a;
    a.walls();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::create("ball");
        go->transform.setPosition({-4.5f + float(i % 10), -3 + float(i / 10)});
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setAngularDrag(0);
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(0.3f);
        c->setBounciness(1);
        c->setFriction(0);
        rb->setVelocity(Vec2{1, 0}.rotated(float(i) * 47.0f) * 4.0f);
    }
    for (auto _ : state) {
        a.clock.advance(1.0 / 60.0);
        a.engine->frame();
    }
    state.counters["bodies"] = a.engine->physics().rigidbodyCount();
}

// The same number of steps for each, so both runs walk through the same fight.
constexpr int STEPS = 3000;
constexpr int REPEATS = 5;
BENCHMARK(BM_RagdollStep_Engine)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(STEPS)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RagdollStep_RawBox2D)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(STEPS)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RagdollStep_Interleaved)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(STEPS)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RagdollFrame_Engine)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(STEPS)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame60Bodies)->Unit(benchmark::kMicrosecond);

/// Keeps each benchmark's time per iteration (the median of repetitions when there are some)
/// so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> single, median, interleaved;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration)
                single[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "median")
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "BM_RagdollStep_Interleaved" &&
                (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                for (const char* k : {"engine_us", "raw_us", "ratio"})
                    if (auto it = r.counters.find(k); it != r.counters.end())
                        interleaved[k] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const {
        if (auto it = median.find(name); it != median.end()) return it->second;
        auto it = single.find(name);
        return it == single.end() ? 0 : it->second;
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double engine = reporter.time("BM_RagdollStep_Engine"), raw = reporter.time("BM_RagdollStep_RawBox2D");
    double frame = reporter.time("BM_RagdollFrame_Engine");
    // The interleaved ratio is the one to read: both sides see the same load. The separate-run
    // ratio follows it for comparison only; it swings with whatever else the machine is doing.
    if (reporter.interleaved.count("ratio"))
        std::printf(
            "\nrag-doll step, engine / raw Box2D: %.3f interleaved in one run (%.1f us / %.1f us; "
            "aim <= 1.25)\n"
            "  before: 6.93, with the raw side stepping once per fixed step and the engine ten times\n",
            reporter.interleaved["ratio"], reporter.interleaved["engine_us"], reporter.interleaved["raw_us"]);
    if (engine > 0 && raw > 0) {
        std::printf("  separate runs, load-sensitive:   %.3f (%.1f us / %.1f us)\n", engine / raw, engine,
                    raw);
        if (frame > 0) std::printf("rag-doll whole frame / raw step:  %.3f (%.1f us)\n", frame / raw, frame);
    }
    benchmark::Shutdown();
    return 0;
}
