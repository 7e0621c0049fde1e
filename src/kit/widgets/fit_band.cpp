// FitBand: the card's height and place from its parent's height.
#include "kit/widgets/fit_band.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace flail {

// Attaching takes the card's current height as the one to aim for and fits at once; start and each
// lateUpdate fit again. A fit goes on only when the parent's height differs from the last one
// used, so an unchanged parent costs one comparison. The shadow is placed from the card's result
// and is skipped when there is none.
FitBand* FitBand::attach(RectTransform* card, RectTransform* shadow, float shadowGrow, float shadowShift,
                         float top, float bottom) {
    if (!card) return nullptr;
    auto* f = card->gameObject()->addComponent<FitBand>();
    f->card_ = card;
    f->shadow_ = shadow;
    f->preferred_ = card->sizeDelta().y;
    f->shadowGrow_ = shadowGrow;
    f->shadowShift_ = shadowShift;
    f->top_ = top;
    f->bottom_ = bottom;
    f->fit();
    return f;
}

void FitBand::fit() {
    RectTransform* card = card_.get();
    if (!card) return;
    const float parent = card->parentRect().height;
    if (parent == fittedFor_) return;
    fittedFor_ = parent;
    // A parent of 600 with top 100 and bottom 50 leaves a band of 450, so a card of 500 becomes
    // 450 high at y = -25. Margins larger than the parent give height 0, not a negative one.
    const float band = std::max(0.0f, parent - top_ - bottom_);
    height_ = std::min(preferred_, band);
    // The band's middle, from the parent's middle: the same for any parent height.
    const float y = (bottom_ - top_) * 0.5f;
    card->setAnchoredPosition({card->anchoredPosition().x, y});
    card->setSizeDelta({card->sizeDelta().x, height_});
    if (RectTransform* s = shadow_.get()) {
        s->setAnchoredPosition({s->anchoredPosition().x, y - shadowShift_});
        s->setSizeDelta({s->sizeDelta().x, height_ + shadowGrow_});
    }
}

} // namespace flail
