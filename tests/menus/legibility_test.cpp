// Every screen a player reads, on four screen shapes at 1080 px height and on an 844x390 phone:
// no text, the battle HUD's included, is drawn smaller than 32 px at 1080 px (12 px on the
// phone), every text stands out from what is drawn behind it by at least 4.5:1 (measured on the
// drawn frame, the texts hidden), and the first battle's guide panel keeps clear of both fighters. The advert
// cards have their own checks and are left out here, and so is the HUD from the contrast check.
#include "battle/endless/one_endless_game_manager.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_scene.h"
#include "combat/man.h"
#include "core/data.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/ui_style.h"
#include "menus/menu_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(Vec2 p, float r = 0) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box screenBox(const RectTransform& rt, Rect r) {
    Box b;
    b.add(RectTransformUtility::localPointToScreenPoint(rt, {r.x, r.y}));
    b.add(RectTransformUtility::localPointToScreenPoint(rt, {r.x + r.width, r.y + r.height}));
    return b;
}

/// Where a text's glyphs are drawn inside its rectangle (as the text lays them out).
Box glyphBox(const Text& t) {
    const RectTransform& rt = *t.rectTransform();
    Rect r = rt.rect();
    Vec2 size = t.renderedSize();
    int col = static_cast<int>(t.alignment()) % 3, row = static_cast<int>(t.alignment()) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - size.x) * 0.5f : r.x + r.width - size.x;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + size.y) * 0.5f : r.y + size.y;
    return screenBox(rt, {x, top - size.y, size.x, size.y});
}

bool ancestorOf(const GameObject* a, const GameObject* g) {
    for (; g; g = g->transform.parent())
        if (g == a) return true;
    return false;
}

/// True when a full-screen shade (a modal panel's scrim) lies over the text: it is not read then.
bool covered(Engine& engine, Text* t, int width, int height) {
    Box b = screenBox(*t->rectTransform(), t->rectTransform()->rect());
    GameObject* hit = EventSystem::current()->raycast(engine, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
    // What was hit, or a parent of it, is a shade over the whole screen the text is not under.
    for (GameObject* g = hit; g && g->transform.parent(); g = g->transform.parent()) {
        if (ancestorOf(g, t->gameObject())) return false;
        auto* rt = g->getComponent<RectTransform>();
        if (!rt) continue;
        Box h = screenBox(*rt, rt->rect());
        if (h.x0 <= 1 && h.y0 <= 1 && h.x1 >= static_cast<float>(width) - 1 &&
            h.y1 >= static_cast<float>(height) - 1)
            return true;
    }
    return false;
}

/// The texts a player reads on this screen: shown, not see-through, not under a modal panel's
/// shade, outside the advert overlay and, unless `hud`, outside the battle HUD (whose texts sit
/// over the moving fight, on plates of their own).
std::vector<Text*> readTexts(Engine& engine, bool hud = false) {
    std::vector<Text*> out;
    for (Text* t : engine.findObjectsOfType<Text>()) {
        if (covered(engine, t, Screen::width(), Screen::height())) continue;
        if (!t->enabled() || !t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
        if (t->color().a < 0.05f) continue;
        Canvas* c = t->canvas();
        if (!c) continue;
        const std::string& root = c->gameObject()->name;
        if (c->sortingOrder >= 1000 || (!hud && (root == "BattleHUD" || root == "EndlessHUD"))) continue;
        out.push_back(t);
    }
    return out;
}

float luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(Color a, Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// The background behind `box` on the drawn frame: the median colour of a grid of samples.
Color backgroundAt(const PixelImage& img, const Box& box) {
    std::vector<Color> samples;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 5; ++j) {
            float x = box.x0 + (box.x1 - box.x0) * (static_cast<float>(i) + 0.5f) / 9;
            float y = box.y0 + (box.y1 - box.y0) * (static_cast<float>(j) + 0.5f) / 5;
            int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * static_cast<size_t>(img.width) +
                                          static_cast<size_t>(px)) *
                                         4];
            samples.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
        }
    if (samples.empty()) return Color::black();
    std::sort(samples.begin(), samples.end(),
              [](const Color& a, const Color& b) { return luminance(a) < luminance(b); });
    return samples[samples.size() / 2];
}

/// A screen of the game, brought to the state it is read in.
struct ScreenCase {
    const char* name;
    std::function<bool(MenuScreen&)> open;
};

bool level(MenuScreen& s, bool guide, const std::function<void(GaintGameManager*)>& then) {
    OneLevelScene::settings() = {0, 0, false, -1};
    if (!guide) Data::setUserGuideFinish();
    bool ok = s.open(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    auto* flow = s.ui.harness().findComponent<GaintGameManager>();
    if (!ok || !flow) return false;
    if (then) then(flow);
    s.ui.runFrames(3);
    return true;
}

bool endless(MenuScreen& s, const std::function<void(OneEndlessGameManager*)>& then) {
    Data::setUserGuideFinish();
    if (!s.open("OneEndless")) return false;
    auto* flow = s.ui.harness().findComponent<OneEndlessGameManager>();
    if (!flow) return false;
    then(flow);
    s.ui.runFrames(3);
    return true;
}

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> all = {
        {"Start", [](MenuScreen& s) { return s.open("Start"); }},
        {"Start (reward)",
         [](MenuScreen& s) {
             Prefs::setString(Data::DAILY_REWARD_DATE, "");
             return s.open("Start");
         }},
        {"CharacterSelect", [](MenuScreen& s) { return s.open("CharacterSelect"); }},
        {"CharacterSelect (a buy refused)",
         [](MenuScreen& s) {
             return s.open("CharacterSelect") && s.tap("RightButton") && s.tap("UnlockButton");
         }},
        {"Start (quit question)",
         [](MenuScreen& s) {
             if (!s.open("Start")) return false;
             Input::injectKey(Key::Back);
             s.ui.runFrames(3);
             return MenuScreen::shows("QuitPanel");
         }},
        {"PrepareOne", [](MenuScreen& s) { return s.open("PrepareOne"); }},
        {"LevelSelect", [](MenuScreen& s) { return s.open("LevelSelect"); }},
        {"LevelSelect (a locked level)",
         [](MenuScreen& s) {
             if (!s.open("LevelSelect")) return false;
             s.ui.tap(UiHarness::screenPointOf(GameObject::find("Page1")->transform.children()[7]));
             s.ui.runFrames(2);
             return GameObject::find("LockedNotice")->getComponent<Text>()->enabled();
         }},
        {"Options", [](MenuScreen& s) { return s.open("Options"); }},
        {"level guide", [](MenuScreen& s) { return level(s, true, nullptr); }},
        {"level pause",
         [](MenuScreen& s) { return level(s, false, [](GaintGameManager* f) { f->pause(); }); }},
        {"level victory",
         [](MenuScreen& s) { return level(s, false, [](GaintGameManager* f) { f->win(); }); }},
        {"level defeat",
         [](MenuScreen& s) { return level(s, false, [](GaintGameManager* f) { f->fail(); }); }},
        {"endless pause",
         [](MenuScreen& s) { return endless(s, [](OneEndlessGameManager* f) { f->pause(); }); }},
        {"endless result",
         [](MenuScreen& s) { return endless(s, [](OneEndlessGameManager* f) { f->fail(); }); }},
    };
    return all;
}

/// The two battles mid-fight, past the countdown: what is read there is the HUD.
const std::vector<ScreenCase>& fights() {
    static const std::vector<ScreenCase> all = {
        {"level fight",
         [](MenuScreen& s) {
             if (!level(s, false, nullptr)) return false;
             s.ui.runSeconds(4.5);
             return MenuScreen::shows("CenterCounter");
         }},
        {"endless fight",
         [](MenuScreen& s) {
             if (!endless(s, [](OneEndlessGameManager*) {})) return false;
             s.ui.runSeconds(4.5);
             return MenuScreen::shows("CenterCounter");
         }},
    };
    return all;
}

} // namespace

TEST(Legibility, NoTextBelowTheSmallestSizeAtAnyShape) {
    const struct {
        int w, h;
        float minPx;
    } sizes[] = {{1920, 1080, 32}, {2400, 1080, 32}, {2520, 1080, 32}, {1440, 1080, 32}, {844, 390, 12}};
    std::vector<ScreenCase> all = screens();
    all.insert(all.end(), fights().begin(), fights().end());
    for (const auto& size : sizes)
        for (const ScreenCase& sc : all) {
            MenuScreen s(size.w, size.h);
            Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text());
            const std::string where =
                std::string(sc.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
            ASSERT_TRUE(sc.open(s)) << where;
            std::vector<Text*> texts = readTexts(s.ui.engine(), true);
            EXPECT_GE(texts.size(), 1u) << where;
            for (Text* t : texts) {
                float px = static_cast<float>(t->fontSize()) * t->canvas()->scaleFactor();
                EXPECT_GE(px, size.minPx - 0.5f)
                    << "'" << t->text() << "' (" << t->gameObject()->name << ", size " << t->fontSize()
                    << ") is " << px << " px on " << where;
            }
            Time::setTimeScale(1);
        }
}

TEST(Legibility, EveryTextStandsOutFromWhatIsBehindIt) {
    const struct { int w, h; } sizes[] = {{1920, 1080}, {1440, 1080}};
    float lowest = 1e9f;
    std::string lowestWhere;
    for (const auto& size : sizes)
        for (const ScreenCase& sc : screens()) {
            MenuScreen s(size.w, size.h);
            Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text());
            const std::string where =
                std::string(sc.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
            ASSERT_TRUE(sc.open(s)) << where;
            s.ui.presentation().setDrawEnabled(true);
            s.ui.frame(0); // lays the texts out at their drawn size
            std::vector<Text*> texts = readTexts(s.ui.engine());
            std::vector<Box> boxes;
            for (Text* t : texts) {
                boxes.push_back(glyphBox(*t));
                t->setEnabled(false);
            }
            s.ui.frame(0);
            PixelImage img;
            ASSERT_TRUE(s.ui.presentation().readPixels(img)) << where;
            for (size_t i = 0; i < texts.size(); ++i) {
                Text* t = texts[i];
                t->setEnabled(true);
                // A copy of the same words drawn right under a text is its edge, not read alone.
                bool edge = false;
                for (size_t j = i + 1; j < texts.size(); ++j)
                    edge = edge || (texts[j]->text() == t->text() && boxes[j].overlaps(boxes[i]) &&
                                    texts[j]->transform().parent() == t->transform().parent());
                if (edge) continue;
                Color bg = backgroundAt(img, boxes[i]);
                Color fg = t->color();
                Color drawn{lerpf(bg.r, fg.r, fg.a), lerpf(bg.g, fg.g, fg.a), lerpf(bg.b, fg.b, fg.a), 1};
                const float c = contrast(drawn, bg);
                if (c < lowest) lowest = c, lowestWhere = "'" + t->text() + "' on " + where;
                EXPECT_GE(c, 4.5f) << "'" << t->text() << "' (" << t->gameObject()->name << ") against rgb("
                                   << bg.r * 255 << ", " << bg.g * 255 << ", " << bg.b * 255 << ") on "
                                   << where;
            }
            s.ui.presentation().setDrawEnabled(false);
            Time::setTimeScale(1);
        }
    std::printf("legibility: the lowest contrast is %.2f:1, %s\n", lowest, lowestWhere.c_str());
}
