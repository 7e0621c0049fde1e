// GameOptions: the start-up choices the program hands down to the game (the demo switch), so
// scenes read them here and never reach up into the command line.
#pragma once

namespace flail {

struct GameOptions {
    bool demo = false;   // both duel sides played by the computer
    bool replay = false; // a recorded fight played again: battles print their lines as in a demo
};

/// The options the game was started with (defaults inside tests). Main thread.
const GameOptions& gameOptions();
/// Set by the program before the first scene loads; tests set it directly.
void setGameOptions(const GameOptions& options);

} // namespace flail
