// QuitQuestion: the start screen's "Quit Flail?" panel over a shade, with Stay (the main action,
// so a second back press or a stray tap keeps the game) and Quit. Hidden until the back key asks.
#pragma once

namespace flail {

class GameObject;
class StartController;

class QuitQuestion {
  public:
    static constexpr const char* TITLE = "Quit Flail?";
    static constexpr const char* QUIT = "Quit";
    static constexpr const char* STAY = "Stay";

    /// Builds the panel on `canvas`, wired to `controller`; returns its root, hidden.
    static GameObject* build(GameObject* canvas, StartController* controller);
};

} // namespace flail
