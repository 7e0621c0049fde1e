// CameraSizeControl: adapts a camera's zoom to the screen's shape once, at its first frame: on a
// screen narrower than the design (portrait) or wider than it (landscape) the design width of
// the view is kept whole.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class CameraSizeControl : public Component {
  public:
    float devHeight = 10.8f;
    float devWidth = 19.2f;
    bool portrait = true;

    /// The orthographic size for a screen of `aspect` (width / height), or a negative value when
    /// the camera keeps its size. Sets devHeight and devWidth from `portrait`.
    float sizeFor(float aspect);

  protected:
    void start() override;
};

} // namespace flail
