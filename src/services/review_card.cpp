// The simulated rating card.
#include "services/review_card.h"
#include "services/service_notice.h"
#include "services/services_look.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"

namespace flail {
using namespace services_look;

ReviewCard* ReviewCard::show(std::shared_ptr<ReviewOperation> operation) {
    if (!Engine::current()) {
        operation->done = true;
        return nullptr;
    }
    GameObject* root = overlayCanvas(OBJECT_NAME, REVIEW_CANVAS_ORDER);
    auto* card = root->addComponent<ReviewCard>();
    card->operation_ = std::move(operation);
    card->build();
    Log::info("review: rating card shown");
    return card;
}

void ReviewCard::build() {
    GameObject* scrim =
        UiFactory::image("ReviewScrim", gameObject(), UiLayout::fill(), nullptr, {0, 0, 0, 0.55f})
            ->gameObject();
    GameObject* c = card("ReviewPanel", scrim, {0.5f, 0.5f}, {}, {760, 440});
    UiFactory::text("Title", c, UiLayout::stretch({0, 1}, {1, 1}, {40, -110}, {-40, -30}), "Enjoying Flail?",
                    46, INK, TextAnchor::MiddleCenter, FontStyle::Bold);
    UiFactory::text("Prompt", c, UiLayout::stretch({0, 1}, {1, 1}, {40, -160}, {-40, -110}),
                    "Tap a star to rate it on the store.", 28, MUTED);
    for (int i = 0; i < 5; ++i) {
        Button* b = UiFactory::button(
            "Star" + std::to_string(i + 1), c,
            UiLayout::centred({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 110, -10}, {96, 96}), art().star,
            TRACK, "");
        Ref<ReviewCard> self(this);
        b->onClick.addListener([self, i] {
            if (ReviewCard* r = self.get()) r->choose(i + 1);
        });
        stars_.push_back(b->gameObject()->getComponent<Image>());
    }
    Ref<ReviewCard> self(this);
    notNow_ = UiFactory::button("NotNow", c, UiLayout::at({0.5f, 0}, {-20, 36}, {260, 80}, {1, 0}),
                                art().pill, Color::hex(0x5B6786), "Not now", 32);
    notNow_->onClick.addListener([self] {
        if (ReviewCard* r = self.get()) r->dismiss();
    });
    submit_ = UiFactory::button("Submit", c, UiLayout::at({0.5f, 0}, {20, 36}, {260, 80}, {0, 0}), art().pill,
                                ORANGE, "Submit", 32);
    submit_->setInteractable(false);
    submit_->onClick.addListener([self] {
        if (ReviewCard* r = self.get()) {
            ServiceNotice::show("Thanks for rating Flail!");
            r->dismiss();
        }
    });
}

void ReviewCard::choose(int stars) {
    rating_ = stars;
    for (size_t i = 0; i < stars_.size(); ++i)
        stars_[i]->setColor(static_cast<int>(i) < stars ? GOLD : TRACK);
    submit_->setInteractable(stars > 0);
}

void ReviewCard::dismiss() {
    if (operation_) operation_->done = true;
    operation_.reset();
    destroy(gameObject());
}

} // namespace flail
