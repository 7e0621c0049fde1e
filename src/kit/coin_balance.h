// CoinBalance: keeps a text showing the player's coin balance, refreshed on every COIN_UPDATED.
// Put it on any object of a screen with a coin label (start screen, result panels).
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Text;

class CoinBalance : public Component {
  public:
    Text* label = nullptr;
    void refresh();

  protected:
    void start() override;
    void onDestroy() override;

  private:
    bool subscribed_ = false;
};

} // namespace flail
