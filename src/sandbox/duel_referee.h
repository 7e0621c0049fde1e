// DuelReferee: watches a duel between the player and one computer fighter. It names the two,
// hears every death on the bus and writes it, and the result of the duel, as plain lines on stdout:
//   duel: Monk (Player1) vs Knight (AI)
//   death: Knight (AI) at 12.34 s
//   result: player wins after 12.34 s, player HP 37.0, opponent HP 0.0
// A duel still undecided when the referee goes away (the run was stopped: --frames, --seconds,
// a closed window) ends as
//   result: stopped after 60.00 s, player HP 12.0, opponent HP 30.0
// HP is printed clamped at 0 (a killing blow may take a fighter below it).
// Times are real seconds since the duel began (the hit slow-down does not stretch them).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <optional>
#include <string>
#include <vector>

namespace flail {

class Man;

class DuelReferee : public Component {
  public:
    enum class Outcome { Undecided, PlayerWins, OpponentWins, Stopped };
    struct Result {
        Outcome outcome = Outcome::Undecided;
        float seconds = 0;
        float playerHP = 0, opponentHP = 0;
        int playerHits = 0, opponentHits = 0; // hits each side landed before the result
    };

    Ref<Man> player;
    Ref<Man> opponent;
    /// Print the lines on stdout (they are kept in lines() either way).
    bool print = true;
    /// Keep the lines (tests and demos read them); off, and not printing, the referee builds none.
    bool record = true;
    /// Seconds after the result at which the program is asked to quit; none: never.
    std::optional<float> quitAfterResult;

    const Result& result() const { return result_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// Real seconds since the duel began.
    float elapsed() const;

    void onManEntityDie(Man* man);
    /// Ends an undecided duel as stopped (called when the referee is destroyed).
    void stopped();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void say(const std::string& line);
    void decide(Outcome outcome);
    void quit();
    void track();

    Result result_;
    std::vector<std::string> lines_;
    double startedAt_ = 0;
    bool started_ = false;
    float playerHP_ = 0, opponentHP_ = 0; // last seen, for a duel that ends at shutdown
};

} // namespace flail
