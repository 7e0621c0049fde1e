// UmengManager: a second analytics entry point, also unconnected. It only keeps its object across
// scene loads, as an analytics SDK's host object would be kept.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

#include <string>

namespace flail {

class UmengManager : public Component {
  public:
    /// Accepts an event; no effect.
    static void onEvent(const std::string& eventId, const std::string& label = {}) {
        (void)eventId, (void)label;
    }

  protected:
    void awake() override { dontDestroyOnLoad(gameObject()); }
};

} // namespace flail
