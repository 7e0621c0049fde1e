// CoinAdd: the component of the floating coin-amount text ("Prefabs/add_coin"). It writes the
// amount into its label and removes its object 2 s after the object first becomes active; the
// template's own animation moves and fades it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class Text;

class CoinAdd : public Component {
  public:
    static constexpr const char* PREFIX = "+";
    static constexpr const char* SUFFIX = " coins";
    /// Seconds of game time from first becoming active to the object's destruction.
    static constexpr float LIFETIME = 2;

    Ref<Text> txt;

    /// Sets the label to PREFIX, the decimal `coin`, SUFFIX (nothing when there is no label).
    void setCoin(int coin);

  protected:
    void awake() override;
};

} // namespace flail
