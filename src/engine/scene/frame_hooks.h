// FrameHooks: how the presentation layer (window, input, UI, rendering, audio) and platform
// services plug into the frame without the frame knowing them. Each hook runs at its step of
// Engine::frame(); see engine.h for the order.
#pragma once

namespace flail {

class Engine;

class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    /// Step 1: platform events (touches, keys, window, app background/foreground) and service polls.
    virtual void pollEvents(Engine&) {}
    /// Step 2: UI pointer events, top-most target first.
    virtual void dispatchPointer(Engine&) {}
    /// Step 6: draw the world, the UI canvas, then overlays.
    virtual void render(Engine&) {}
    /// Step 7, after destructions and a scene load: per-frame bookkeeping.
    virtual void endFrame(Engine&) {}
};

} // namespace flail
