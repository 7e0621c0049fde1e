// The demo's throw-away profile: a `--demo` started without `--data-dir` plays on a fresh profile in
// a temporary folder, so the coins and unlocks it earns never reach the player's own.
#pragma once

namespace flail {

/// Makes a fresh temporary folder the data folder (Files::setDataDir) and has it removed when the
/// program exits. False, with a line on stderr, when no folder could be made.
bool useThrowAwayProfile();

} // namespace flail
