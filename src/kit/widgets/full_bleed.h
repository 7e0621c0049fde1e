// FullBleed: carries a modal shade out under a phone's notch and rounded corners. Canvases lay
// out in the safe area, so a shade that fills one stops short of the screen's edges and the game
// shows bright through the strips beside it. FullBleed keeps a strip of the shade's colour in
// each of those strips, out to the screen's edge, taking touches as the shade does. The shade
// itself keeps its place, so what is laid out on it stays in the safe area. Looked at every
// frame, so a rotation or a resize follows.
#pragma once

#include "engine/base/math.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class Image;

class FullBleed : public Component {
  public:
    /// Gives `shade` (an image filling its canvas) its strips, as its first children, so they
    /// draw with it and under whatever is put on it.
    static FullBleed* add(Image* shade);

  protected:
    void start() override { bleed(); }
    void lateUpdate() override { bleed(); }

  private:
    void bleed();
    Ref<Image> strips_[4]; // left, right, bottom, top
    SafeInsets bledFor_{};
    float scaleFor_ = 0;
    Color colourFor_ = Color::clear();
};

} // namespace flail
