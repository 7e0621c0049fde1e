// The shared UI kit: buttons are never less than a finger high, they click only when asked to,
// and a star row fills the stars it is told to, within three.
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
// Runs kit widgets on a real menu canvas and checks what a player would notice: touch size, click
// sound, filled stars and the dimmed look. The sound checks need audio started before the harness
// and stopped after it, which this guard does through its constructor and destructor. The other
// tests use the harness alone.
struct SilentDevice {
    SilentDevice() { Audio::init(true); }
    ~SilentDevice() { Audio::shutdown(); }
};
} // namespace

TEST(UiKit, ButtonsAreAtLeastAFingerHighAndClickOnlyWhenAsked) {
    // Declared before the harness, so it is destroyed after it: locals are destroyed in reverse
    // order.
    SilentDevice device;
    UiHarness ui;
    GameObject* canvas = UiKit::menuScreen("Canvas");
    const Vec2 mid{0.5f, 0.5f};
    // Asks for a height of 60; the check below holds the result to the minimum touch height
    // whatever was asked for.
    Button* loud = UiKit::primaryButton("Loud", canvas, UiLayout::centred(mid, {-400, 0}, {300, 60}), "Loud",
                                        ClickSound::Play);
    Button* quiet = UiKit::secondaryButton("Quiet", canvas, UiLayout::centred(mid, {400, 0}, {300, 60}),
                                           "Quiet", ClickSound::Silent);
    Button* icon = UiKit::iconButton("Icon", canvas, mid, {0, 300}, KitIcon::Pause, ClickSound::Play);
    // Lets the layout settle before rectangles are measured and tapped.
    ui.runFrames(2);
    for (Button* b : {loud, quiet, icon})
        EXPECT_GE(b->gameObject()->getComponent<RectTransform>()->rect().height, UiStyle::MIN_TOUCH)
            << b->gameObject()->name;
    SoundManager* m = SoundManager::instance();
    int actions = 0;
    // Counting the action proves the tap landed, so zero sounds means a silent button and not a
    // missed tap.
    quiet->onClick.addListener([&] { ++actions; });
    m->stopCurrentSound();
    ui.tap(UiHarness::screenPointOf(quiet->gameObject()));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 0);
    ui.tap(UiHarness::screenPointOf(loud->gameObject()));
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 1);
    // Drops the first button's sound, so the count of 1 below belongs to the icon's tap alone.
    m->stopCurrentSound();
    ui.tap(UiHarness::screenPointOf(icon->gameObject()));
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 1);
}

TEST(UiKit, AStarRowFillsTheFirstStarsWithinThree) {
    UiHarness ui;
    GameObject* canvas = UiKit::menuScreen("Canvas");
    StarRow row = UiKit::starRow("Stars", canvas, UiLayout::centred({0.5f, 0.5f}, {}, {330, 120}));
    // Counts outside 0 to 3 are clamped: -2 fills none and 7 fills all three.
    const struct { int count, filled; } cases[] = {{-2, 0}, {0, 0}, {1, 1}, {3, 3}, {7, 3}};
    for (const auto& c : cases) {
        // The same row is reused, so each call must set all three stars again, not only add to the
        // last state.
        row.show(c.count);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row.stars[static_cast<size_t>(i)]->sprite(),
                      i < c.filled ? UiKit::starOn() : UiKit::starOff())
                << "show(" << c.count << "), star " << i;
    }
}

TEST(UiKit, AButtonThatCannotActLooksDimmedAndGetsItsLookBack) {
    UiHarness ui;
    GameObject* canvas = UiKit::menuScreen("Canvas");
    Button* b = UiKit::primaryButton("Go", canvas, UiLayout::centred({0.5f, 0.5f}, {}, {300, 132}), "Go",
                                     ClickSound::Silent);
    Text* label = nullptr;
    for (GameObject* c : b->gameObject()->transform.children())
        if (c->name == "Label") label = c->getComponent<Text>();
    // The label is found by its object's name; stop here if it is missing, since the lines below
    // dereference it.
    ASSERT_NE(label, nullptr);
    // Taken before any state change, as the reference for both restores.
    const Color own = label->color();
    auto* face = b->gameObject()->getComponent<Image>();
    // Made not interactable, the label greys with the face; back again, both are as they were.
    b->setInteractable(false);
    EXPECT_EQ(label->color(), UiStyle::TEXT_DISABLED);
    EXPECT_EQ(face->color(), UiStyle::DIMMED);
    b->setInteractable(true);
    EXPECT_EQ(label->color(), own);
    EXPECT_EQ(face->color(), Color::white());
    // Still interactable but unable to act (a price the balance cannot pay): the same look.
    UiKit::setAvailable(b, false);
    // Only the look changes: the button still counts as interactable, unlike after
    // setInteractable(false).
    EXPECT_TRUE(b->interactable());
    EXPECT_EQ(label->color(), UiStyle::TEXT_DISABLED);
    UiKit::setAvailable(b, true);
    // The label's own colour must survive a second round of dimming, not be replaced by the
    // disabled one.
    EXPECT_EQ(label->color(), own);
}
