// liveComponents: every enabled component of type T on an active object, in object creation
// order, including components added earlier in this same frame (the engine's own type queries see
// those only from the next safe point). Cameras, canvases and renderers are found this way so a
// scene is drawn in the frame it is built.
#pragma once

#include "engine/scene/engine.h"

#include <vector>

namespace flail {

template <class T> std::vector<T*> liveComponents(const Engine& engine) {
    std::vector<T*> out;
    for (const auto& go : engine.objects()) {
        if (!go || !go->activeInHierarchy() || go->destroyPending()) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled() && !c->destroyPending())
                out.push_back(t);
    }
    return out;
}

} // namespace flail
