// BaseImage setters, texture and layout sizes.
#include "kit/widgets/base_image.h"

#include "engine/ui/canvas.h"
#include "kit/widgets/set_property_utility_ext.h"

namespace flail {

// Swaps an image's sprites and derives its texture and preferred layout size from them. The
// setters mark the graphic dirty only when SetClass reports a change. Texture and size follow the
// override first.
void BaseImage::setSprite(std::shared_ptr<Sprite> value) {
    if (SetPropertyUtilityExt::SetClass(m_Sprite, value)) setAllDirty();
}

void BaseImage::setOverrideSprite(std::shared_ptr<Sprite> value) {
    if (SetPropertyUtilityExt::SetClass(m_OverrideSprite, value)) setAllDirty();
}

const Texture* BaseImage::mainTexture() const {
    const auto& s = overrideSprite();
    return s ? s->texture().get() : Texture::white().get();
}

// Reads the base sprite even while an override shows. At 200 against a canvas reference of 100 it
// gives 2, so a 300-pixel-wide sprite prefers 150 units.
float BaseImage::pixelsPerUnit() const {
    float spritePpu = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit : 100.0f;
    return spritePpu / reference;
}

float BaseImage::preferredWidth() const {
    const auto& s = overrideSprite();
    return s ? s->rect().width / pixelsPerUnit() : 0;
}

float BaseImage::preferredHeight() const {
    const auto& s = overrideSprite();
    return s ? s->rect().height / pixelsPerUnit() : 0;
}

} // namespace flail
