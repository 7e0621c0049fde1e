// PropertyValue: a row of images of which the first n show the filled sprite (a level's stars).
// Star is its twin with the same behaviour; the level buttons use PropertyValue.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace flail {

class Image;

class PropertyValue : public Component {
  public:
    std::vector<Image*> values;
    std::shared_ptr<Sprite> valueSp; // filled (an earned star)
    std::shared_ptr<Sprite> bgSp;    // empty

    /// The first min(count of images, max(value, 0)) images show valueSp, the rest bgSp.
    void setValue(int value);
};

class Star : public PropertyValue {};

} // namespace flail
