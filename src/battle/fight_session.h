// FightSession: where a battle's fight begins, for everything that must not lean on what came
// before it. A battle's build calls FightSession::begin first: the fight's random stream is
// seeded from the run's seed and the battle's identity ("level 5", "endless"), the fixed steps'
// grid starts afresh, and a watcher (the program's recorder or replayer) is told. The session
// lasts as long as the battle scene: a marker object goes with it, and ends it.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace flail {

struct FightIdentity {
    enum class Mode { Level, Endless };
    Mode mode = Mode::Level;
    int level = 0; // the stored level (from 0); level mode only

    static FightIdentity ofLevel(int level) { return {Mode::Level, level}; }
    static FightIdentity endless() { return {Mode::Endless, 0}; }
    /// "level 5" (numbered from 1, as the level screen does) or "endless": the stream's purpose.
    std::string name() const;
};

class FightSession {
  public:
    /// Told of a session's events, on the main thread. The program sets one at most.
    class Watcher {
      public:
        virtual ~Watcher() = default;
        /// From inside the battle's build, before anything of the fight exists.
        virtual void fightBegins(const FightIdentity&) {}
        /// The battle flow announced its result (GAME_FINISH).
        virtual void fightFinished() {}
        /// A line the battle's referee said; `printed`: it went to standard output already.
        virtual void fightLine(const std::string&, bool /*printed*/) {}
        /// The battle scene is going (another scene loads, or the program ends).
        virtual void fightEnds() {}
    };

    /// The fight of `identity` begins. The stream seed is Random::derive(run seed, name()).
    static void begin(const FightIdentity& identity);
    /// The stream seed the fight of `identity` gets in a run seeded `runSeed`.
    static uint32_t streamSeed(uint32_t runSeed, const FightIdentity& identity);
    /// The session under way, or nullptr between battles.
    static const FightIdentity* current();
    /// Referees pass their lines here.
    static void line(const std::string& text, bool printed);
    static void setWatcher(Watcher* watcher);
    static Watcher* watcher();
};

/// The marker on the battle's "FightSession" object: tells the watcher of the result and of the
/// battle's end.
class FightSessionMark : public Component {
  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void onGameFinish();
};

} // namespace flail
