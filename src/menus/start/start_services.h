// The online services on the start screen: the feedback panel that the remote status can ask for
// (rate us, or not now), the "More" button in the lower left with its panel (share the game,
// rate it, more games, the game's page, and the store listing on a phone), and the review
// prompt, whose launch count is one showing of this screen.
#pragma once

namespace flail {

class GameObject;

namespace StartServices {

/// The two panels, for the back key to close.
struct Panels {
    GameObject* feedback = nullptr;
    GameObject* more = nullptr;
};

/// Builds all of it on `canvas`. The feedback panel goes under whatever is built after it (the
/// daily reward), so a reward due is collected first.
Panels build(GameObject* canvas);

} // namespace StartServices
} // namespace flail
