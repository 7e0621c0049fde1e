// BattlePreload: the effect pools of a fight filled while its scene loads, for the number of
// fighters it holds (an after-build call of every scene; one without fighters is left alone), so
// that the fight's hits place waiting effects and build nothing; and room for the profile keys a
// fight may store for the first time.
#pragma once

namespace flail {

class Engine;

struct BattlePreload {
    /// Fills the effect pools for the fighters now in `engine`'s scene.
    static void prepare(Engine& engine);
};

} // namespace flail
