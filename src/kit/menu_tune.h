// MenuTune: the menus play the menu tune. Every menu screen carries one; when the screen opens
// with the fight tune still on (a battle left by a way other than its own buttons, which switch
// the tune themselves), it switches to the menu tune. A menu tune already playing goes on
// untouched, and with the music switched off nothing plays, but the tune the music switch brings
// back is the menu's.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class MenuTune : public Component {
  protected:
    void awake() override;
};

} // namespace flail
