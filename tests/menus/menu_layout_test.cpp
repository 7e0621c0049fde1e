// Every menu screen on phones of four shapes (16:9, 20:9, 21:9, 4:3): each button a finger can
// reach is at least 120 reference units high, lies whole on the screen, is what a press at its
// centre hits, and overlaps no other reachable button; on the character screen nothing
// reachable sits under the banner, and no screen's heading does; and no card covers a heading,
// on those shapes and on a phone in landscape.
#include "core/data.h"
#include "engine/platform/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "menus/menu_fixture.h"

#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

struct ScreenRect {
    float x0, y0, x1, y1;
    bool overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

ScreenRect screenRect(const RectTransform& rt) {
    Rect r = rt.rect();
    Vec2 a = RectTransformUtility::localPointToScreenPoint(rt, {r.x, r.y});
    Vec2 b = RectTransformUtility::localPointToScreenPoint(rt, {r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool underHit(GameObject* hit, GameObject* button) {
    for (GameObject* g = hit; g; g = g->transform.parent())
        if (g == button) return true;
    return false;
}

} // namespace

TEST(MenuLayout, ReachableButtonsAreBigEnoughOnScreenAndApartAtEveryShape) {
    const struct { int w, h; } sizes[] = {{1920, 1080}, {2400, 1080}, {2520, 1080}, {1440, 1080}};
    const struct {
        const char* scene;
        bool rewardDue;
        int minButtons;
    } screens[] = {{"Start", false, 5},      {"Start", true, 1},        {"CharacterSelect", false, 5},
                   {"PrepareOne", false, 4}, {"LevelSelect", false, 3}, {"Options", false, 1}};
    for (const auto& size : sizes)
        for (const auto& sc : screens) {
            MenuScreen s(size.w, size.h);
            if (!sc.rewardDue) Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text());
            ASSERT_TRUE(s.open(sc.scene));
            s.ui.runFrames(3);
            const std::string where = std::string(sc.scene) + (sc.rewardDue ? " (reward)" : "") + " at " +
                                      std::to_string(size.w) + "x" + std::to_string(size.h);
            EventSystem* events = EventSystem::current();
            ASSERT_NE(events, nullptr);
            std::vector<std::pair<std::string, ScreenRect>> reachable;
            for (Button* b : s.ui.engine().findObjectsOfType<Button>()) {
                auto* rt = b->gameObject()->getComponent<RectTransform>();
                ScreenRect r = screenRect(*rt);
                Vec2 centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
                bool onScreen = centre.x > 0 && centre.x < static_cast<float>(size.w) && centre.y > 0 &&
                                centre.y < static_cast<float>(size.h);
                if (!onScreen || !underHit(events->raycast(s.ui.engine(), centre), b->gameObject()))
                    continue; // off the view (another level page) or covered (under a panel)
                const std::string name = b->gameObject()->name;
                EXPECT_GE(rt->rect().height, 120.0f) << name << " on " << where;
                EXPECT_GE(r.x0, -0.5f) << name << " on " << where;
                EXPECT_GE(r.y0, -0.5f) << name << " on " << where;
                EXPECT_LE(r.x1, static_cast<float>(size.w) + 0.5f) << name << " on " << where;
                EXPECT_LE(r.y1, static_cast<float>(size.h) + 0.5f) << name << " on " << where;
                for (const auto& [other, o] : reachable)
                    EXPECT_FALSE(r.overlaps(o)) << name << " overlaps " << other << " on " << where;
                if (std::string(sc.scene) == "CharacterSelect" && name != "Banner") {
                    // The banner: 800 x 125 reference units at the top centre.
                    GameObject* canvas = GameObject::find("Canvas");
                    float k = canvas->getComponent<RectTransform>()->canvas()->scaleFactor();
                    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
                    ScreenRect banner{w / 2.0f - 400 * k, h - 125 * k, w / 2.0f + 400 * k, h};
                    EXPECT_FALSE(r.overlaps(banner)) << name << " under the banner on " << where;
                }
                reachable.push_back({name, r});
            }
            EXPECT_GE(static_cast<int>(reachable.size()), sc.minButtons) << where;
            // A screen's heading is never where the banner advert shows (any screen may have it).
            if (GameObject* heading = GameObject::find("Heading")) {
                GameObject* canvas = GameObject::find("Canvas");
                float k = canvas->getComponent<RectTransform>()->canvas()->scaleFactor();
                const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
                ScreenRect banner{w / 2.0f - 400 * k, h - 125 * k, w / 2.0f + 400 * k, h};
                EXPECT_FALSE(screenRect(*heading->getComponent<RectTransform>()).overlaps(banner))
                    << "the heading under the banner on " << where;
            }
        }
}

// Nothing is drawn over a screen's heading: on a phone in landscape a card under the top bar is
// lower rather than reaching up over the screen's name.
TEST(MenuLayout, NoCardCoversTheHeadingAtAnyShape) {
    const struct {
        int w, h;
        SafeInsets insets;
    } sizes[] = {{1920, 1080, {}}, {2400, 1080, {}}, {1440, 1080, {}}, {844, 390, {47, 47, 0, 21}}};
    for (const auto& size : sizes)
        for (const char* scene : {"Options", "PrepareOne", "LevelSelect"}) {
            MenuScreen s(size.w, size.h);
            s.ui.presentation().setSafeInsets(size.insets);
            Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text());
            ASSERT_TRUE(s.open(scene));
            s.ui.runFrames(3);
            s.ui.presentation().setDrawEnabled(true);
            s.ui.frame(0); // the heading takes its drawn size
            s.ui.presentation().setDrawEnabled(false);
            const std::string where =
                std::string(scene) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
            GameObject* heading = GameObject::find("Heading");
            ASSERT_NE(heading, nullptr) << where;
            const Text& t = *heading->getComponent<Text>();
            const RectTransform& hrt = *t.rectTransform();
            // The words themselves: the rendered block, centred in the heading's box.
            Rect box = hrt.rect();
            const Vec2 words = t.renderedSize();
            ASSERT_GT(words.x, 0) << where;
            Rect drawn{box.x + (box.width - words.x) / 2, box.y + (box.height - words.y) / 2, words.x,
                       words.y};
            Vec2 a = RectTransformUtility::localPointToScreenPoint(hrt, {drawn.x, drawn.y});
            Vec2 b = RectTransformUtility::localPointToScreenPoint(
                hrt, {drawn.x + drawn.width, drawn.y + drawn.height});
            const ScreenRect name{a.x, a.y, b.x, b.y};
            // What is drawn after the heading, in the renderer's order.
            std::vector<UiDrawItem> items;
            UiRenderer::collect(s.ui.engine(), items);
            bool after = false;
            for (const UiDrawItem& item : items) {
                if (item.graphic == &t) after = true;
                auto* img = dynamic_cast<Image*>(item.graphic);
                // Faint glows and soft shadows are see-through: the words read through them.
                if (!after || !img || img->color().a < 0.5f) continue;
                GameObject* go = img->gameObject();
                if (go->name.ends_with("Shadow")) continue;
                ScreenRect r = screenRect(*go->getComponent<RectTransform>());
                EXPECT_FALSE(r.overlaps(name)) << go->name << " covers the heading on " << where;
            }
        }
}
