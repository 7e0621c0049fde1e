// The one GameOptions value, set by the program at start-up.
#include "core/game_options.h"

namespace flail {
namespace {
GameOptions g_gameOptions;
}

const GameOptions& gameOptions() {
    return g_gameOptions;
}
void setGameOptions(const GameOptions& options) {
    g_gameOptions = options;
}

} // namespace flail
