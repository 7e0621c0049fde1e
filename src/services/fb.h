// fb: a button component that opens the game's social page. On creation it adds goFb as a click
// handler of the Button on its own object.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class fb : public Component {
  public:
    static constexpr const char* PAGE_URL = "https://www.facebook.com/flailgame";

    /// The click sound, then the page in the system's browser.
    void goFb();

  protected:
    void awake() override;
};

} // namespace flail
