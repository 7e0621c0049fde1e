// The simulated rating card.
#include "services/review_card.h"
#include "services/service_notice.h"
#include "services/services_look.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"

namespace flail {
using namespace services_look;

// `operation` must not be null: the path without an engine writes to it directly.
ReviewCard* ReviewCard::show(std::shared_ptr<ReviewOperation> operation) {
    if (!Engine::current()) {
        // With no screen to show the card on, the operation is completed at once; a routine
        // polling done would otherwise wait for ever.
        operation->done = true;
        return nullptr;
    }
    // A canvas of the current scene, not a kept overlay like the advert cards: the scene that
    // asked for the rating takes the card with it when it goes.
    GameObject* root = UiFactory::canvas(OBJECT_NAME);
    root->getComponent<Canvas>()->sortingOrder = REVIEW_CANVAS_ORDER;
    auto* card = root->addComponent<ReviewCard>();
    // From here the card owes the operation its completion, which either dismiss() or onDestroy()
    // delivers.
    card->operation_ = std::move(operation);
    card->build();
    Log::info("review: rating card shown");
    return card;
}

void ReviewCard::build() {
    GameObject* scrim = UiKit::scrim("ReviewScrim", gameObject())->gameObject(); // takes every touch
    GameObject* body = UiKit::panel("ReviewPanel", scrim, UiLayout::centred({0.5f, 0.5f}, {}, {900, 560}),
                                    "Enjoying Flail?");
    UiFactory::text("Prompt", body, UiLayout::stretch({0, 1}, {1, 1}, {40, -70}, {-40, -10}),
                    "Tap a star to rate it on the store.", UiStyle::TYPE_CAPTION, UiStyle::TEXT_MUTED);
    Ref<ReviewCard> self(this);
    for (int i = 0; i < 5; ++i) {
        // Star centres lie 150 apart around the middle: i = 0 gives -300, i = 2 gives 0 and i = 4
        // gives 300.
        Button* b = UiFactory::button("Star" + std::to_string(i + 1), body,
                                      UiLayout::centred({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 150, 30},
                                                        {UiStyle::MIN_TOUCH, UiStyle::MIN_TOUCH}),
                                      art().star, TRACK, "");
        b->onClick.addListener([self, i] {
            if (ReviewCard* r = self.get()) r->choose(i + 1);
        });
        // Kept in order, so index i is star i + 1; choose() relies on this when it colours them.
        stars_.push_back(b->gameObject()->getComponent<Image>());
    }
    notNow_ = UiKit::secondaryButton("NotNow", body, UiLayout::at({0.5f, 0}, {-16, 36}, {320, 120}, {1, 0}),
                                     "Not now", ClickSound::Play);
    notNow_->onClick.addListener([self] {
        if (ReviewCard* r = self.get()) r->dismiss();
    });
    submit_ = UiKit::primaryButton("Submit", body, UiLayout::at({0.5f, 0}, {16, 36}, {320, 120}, {0, 0}),
                                   "Submit", ClickSound::Play);
    // No star is chosen yet; choose() enables the button once the rating is above 0.
    submit_->setInteractable(false);
    submit_->onClick.addListener([self] {
        if (ReviewCard* r = self.get()) {
            // The notice has a canvas of its own, so it stays up when dismiss() destroys the card.
            ServiceNotice::show("Thanks for rating Flail!");
            r->dismiss();
        }
    });
}

// Choosing again replaces the earlier rating. With stars = 3, indices 0 to 2 turn gold and 3 and 4
// go back to TRACK; 0 clears the row and disables Submit.
void ReviewCard::choose(int stars) {
    rating_ = stars;
    for (size_t i = 0; i < stars_.size(); ++i)
        stars_[i]->setColor(static_cast<int>(i) < stars ? GOLD : TRACK);
    submit_->setInteractable(stars > 0);
}

void ReviewCard::dismiss() {
    // The operation is completed and released before destroy(), so onDestroy() finds none and does
    // not log the card as closed with its screen.
    if (operation_) operation_->done = true;
    operation_.reset();
    destroy(gameObject());
}

void ReviewCard::onDestroy() {
    // Still holding an operation means dismiss() never ran: the screen went away first, and the
    // waiting side must be released here.
    if (!operation_) return;
    Log::info("review: rating card closed with its screen");
    operation_->done = true;
    operation_.reset();
}

} // namespace flail
