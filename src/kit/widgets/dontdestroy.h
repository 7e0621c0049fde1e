// Dontdestroy: keeps its object (a root) alive across scene loads, from its creation until the
// app ends. Loading its scene again makes another copy beside the kept one.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Dontdestroy : public Component {
  protected:
    void awake() override;
};

} // namespace flail
