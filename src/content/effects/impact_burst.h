// ImpactBurst: the look of a landed blow — a ring that widens and fades and a bright flash at
// its centre. Game time (it freezes with the game); nothing is allocated per frame. The object's
// lifetime is kept by the HeadKick / BodyKick component beside it; the templates are pooled, so
// a burst placed again starts over in onEnable.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace flail {

class SpriteRenderer;

class ImpactBurst : public Component {
  public:
    SpriteRenderer* ring = nullptr; // children made with the template
    SpriteRenderer* flash = nullptr;
    float ringFrom = 0.3f, ringTo = 1.4f; // scale
    float ringTime = 0.35f;               // seconds to full size
    float flashTime = 0.16f;
    Color ringColor = Color::white();
    Color flashColor = Color::white();

    float age() const { return age_; }

  protected:
    void onEnable() override;
    void update() override;

  private:
    float age_ = 0;
};

} // namespace flail
