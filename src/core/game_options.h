// GameOptions: the start-up choices the program hands down to the game (the demo switch and who
// plays the player's side in a demo), so scenes read them here and never reach up into the
// command line.
#pragma once

namespace flail {

/// Who plays the player's side of a demo level battle.
enum class DemoPlayer {
    Bot,   // PlayerBot, the strong bot
    Naive, // NaivePlayer, a first-time player that sees only the screen
    Still, // nobody: taps the guide away and never steers
};

struct GameOptions {
    bool demo = false;   // both duel sides played by the computer
    bool replay = false; // a recorded fight played again: battles print their lines as in a demo
    DemoPlayer demoPlayer = DemoPlayer::Bot;
    bool demoAgain = false; // a demo battle starts over after its result instead of ending the run (a soak)
};

/// The options the game was started with (defaults inside tests). Main thread.
const GameOptions& gameOptions();
/// Set by the program before the first scene loads; tests set it directly.
void setGameOptions(const GameOptions& options);

} // namespace flail
