// liveComponents: every enabled component of a registered kind (T::REGISTRY: cameras, canvases,
// sprite renderers) on an active object, in creation order, including components added earlier in
// this same frame. Read from the engine's registry, so no scene walk; cameras, canvases and
// renderers are found this way so a scene is drawn in the frame it is built.
#pragma once

#include "engine/scene/engine.h"

#include <vector>

namespace flail {

/// Fills `out` (cleared first), so a caller that keeps the vector allocates nothing per frame.
template <class T> void liveComponents(const Engine& engine, std::vector<T*>& out) {
    out.clear();
    for (Component* c : engine.registry(T::REGISTRY).items())
        if (!c->destroyPending()) out.push_back(static_cast<T*>(c));
}

template <class T> std::vector<T*> liveComponents(const Engine& engine) {
    std::vector<T*> out;
    liveComponents(engine, out);
    return out;
}

} // namespace flail
