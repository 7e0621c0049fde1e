// The options screen and its switches: stored values shown on open, a change stored and applied
// at once, the click requested before the change, and a Toggle's own rules.
#include "content/art/art_sprites.h"
#include "core/data.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "kit/widgets/toggle.h"
#include "menus/menu_fixture.h"

using namespace flail;
using namespace flail::test;

namespace {

struct SilentDevice {
    SilentDevice() { Audio::init(true); }
    ~SilentDevice() { Audio::shutdown(); }
};

Toggle* toggle(const char* name) {
    return GameObject::find(name)->getComponent<Toggle>();
}

void click(Toggle* t) {
    PointerEventData e;
    t->onPointerClick(e);
}

} // namespace

TEST(Options, StoredSwitchesShowOnOpenAndEveryClickIsStoredAndApplied) {
    SilentDevice device;
    MenuScreen s;
    Data::saveSoundOn(false);
    ASSERT_TRUE(s.open("Options"));
    Toggle* music = toggle("MusicToggle");
    Toggle* sound = toggle("SoundToggle");
    EXPECT_TRUE(music->isOn());
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(sound->image->overrideSprite(), sound->off);
    SoundManager* m = SoundManager::instance();

    s.ui.tap(UiHarness::screenPointOf(music->gameObject()));
    s.ui.runFrames(2);
    EXPECT_FALSE(Data::getMusicOn());
    EXPECT_FALSE(m->isBgPlaying());
    EXPECT_EQ(music->image->overrideSprite(), music->off);
    s.ui.tap(UiHarness::screenPointOf(music->gameObject()));
    s.ui.runFrames(2);
    Resources::waitForBackground(); // the tune is rendered on a worker and starts the frame after
    s.ui.runFrames(1);
    EXPECT_TRUE(Data::getMusicOn());
    EXPECT_TRUE(m->isBgPlaying());
    EXPECT_LT(m->bgAudio->time(), 0.1f) << "the menu tune starts from its beginning";
    EXPECT_EQ(m->bgAudio->clip(), m->bg_normal);
}

TEST(Options, TheCalmFightsSwitchIsStoredAndTheNextFightReadsIt) {
    SilentDevice device;
    MenuScreen s;
    ASSERT_TRUE(s.open("Options"));
    Toggle* calm = toggle("CalmToggle");
    EXPECT_FALSE(calm->isOn());
    s.ui.tap(UiHarness::screenPointOf(calm->gameObject()));
    s.ui.runFrames(2);
    EXPECT_TRUE(Data::getReduceMotion());
    EXPECT_TRUE(calm->isOn());
    EXPECT_EQ(calm->image->overrideSprite(), calm->on);
    s.ui.tap(UiHarness::screenPointOf(calm->gameObject()));
    s.ui.runFrames(2);
    EXPECT_FALSE(Data::getReduceMotion());
}

TEST(Options, TheClickComesBeforeTheChange) {
    SilentDevice device;
    MenuScreen s;
    ASSERT_TRUE(s.open("Options"));
    SoundManager* m = SoundManager::instance();
    Toggle* sound = toggle("SoundToggle");
    m->stopCurrentSound();
    click(sound); // on -> off: the click still sounds, then effects are off
    EXPECT_FALSE(Data::getSoundOn());
    EXPECT_FALSE(m->soundOn);
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 1);
    m->stopCurrentSound();
    click(sound); // off -> on: no click, then effects are on
    EXPECT_TRUE(Data::getSoundOn());
    EXPECT_TRUE(m->soundOn);
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 0);
}

TEST(Options, AToggleSetFromCodeTellsNobodyAndOneWithoutAnImageStillWorks) {
    MenuScreen s;
    GameObject* go = GameObject::create("Bare");
    auto* bare = go->addComponent<Toggle>();
    EXPECT_EQ(bare->image, nullptr);
    std::vector<int> order;
    bare->onValueChanged.addListener([&](bool on) { order.push_back(on ? 11 : 10); });
    bare->onValueChanged.addListener([&](bool on) { order.push_back(on ? 21 : 20); });
    bare->setIsOn(false);
    EXPECT_TRUE(order.empty()) << "writing the state announces nothing";
    click(bare);
    click(bare);
    EXPECT_EQ(order, (std::vector<int>{11, 21, 10, 20})) << "each listener once per click, in order added";
    const bool stored = Data::getMusicOn();
    GameObject* img =
        UiFactory::image("Pictured", UiFactory::canvas("C"), UiLayout::fill(), nullptr)->gameObject();
    img->setActive(false);
    auto* t = img->addComponent<Toggle>();
    t->on = artSprite("ui/switch_on");
    t->off = artSprite("ui/switch_off");
    img->setActive(true);
    EXPECT_EQ(t->image->overrideSprite(), t->on);
    t->setIsOn(false);
    EXPECT_EQ(t->image->overrideSprite(), t->off);
    EXPECT_EQ(Data::getMusicOn(), stored);
}

TEST(Options, TheBackKeyIsTheBackButton) {
    MenuScreen s;
    ASSERT_TRUE(s.open("Options"));
    Input::injectKey(Key::Back);
    EXPECT_TRUE(s.waitForScene("Start"));
}

// A menu opened while the fight tune still plays (a battle left other than by its buttons, which
// switch the tune themselves) plays the menu tune; a menu tune already playing goes on; and with
// the music off after a battle, switching it on brings the menu tune, not the fight's.
TEST(Options, EveryMenuScreenLeavesTheFightTuneForTheMenuTune) {
    SilentDevice device;
    MenuScreen s;
    SoundManager* m = SoundManager::instance();
    m->loadMusic(true); // both tunes made now, so each starts when asked for
    m->loadMusic(false);
    for (const char* menu : {"Start", "CharacterSelect", "LevelSelect", "Options", "PrepareOne"}) {
        m->playBgMusic(true);
        ASSERT_TRUE(s.open(menu)) << menu;
        EXPECT_EQ(m->bgAudio->clip(), m->bg_normal) << menu;
        EXPECT_TRUE(m->isBgPlaying()) << menu;
        EXPECT_FALSE(m->bgMusicFight) << menu;
    }
    s.ui.runSeconds(1);
    float played = m->bgAudio->time();
    ASSERT_GT(played, 0.5f);
    ASSERT_TRUE(s.open("LevelSelect"));
    EXPECT_GE(m->bgAudio->time(), played) << "the menu tune goes on";

    Data::saveMusicOn(false);
    m->updateMusic();
    m->playBgMusic(true); // a battle with the music off
    EXPECT_FALSE(m->isBgPlaying());
    ASSERT_TRUE(s.open("Options"));
    Toggle* music = toggle("MusicToggle");
    s.ui.tap(UiHarness::screenPointOf(music->gameObject()));
    s.ui.runFrames(2);
    EXPECT_TRUE(Data::getMusicOn());
    EXPECT_TRUE(m->isBgPlaying());
    EXPECT_EQ(m->bgAudio->clip(), m->bg_normal);
}
