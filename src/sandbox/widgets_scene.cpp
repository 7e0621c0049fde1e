// The "Widgets" sandbox: every UI piece of the game on one screen. A title bar with a frame-time
// readout, three cards (buttons and texts; fills and circle images; the joystick with its
// direction) and a paged view of five pages with arrows and a page indicator. Behind the UI a few
// recoloured sprites float on the world camera. `flail --scene Widgets` opens it.
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/frame_time_overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "kit/widgets/circle_image.h"
#include "kit/widgets/page_view.h"
#include "kit/widgets/recolor.h"
#include "kit/widgets/scroll_circle.h"

#include <cmath>
#include <cstdio>

namespace flail {
namespace {

// Palette.
constexpr Color INK = Color::hex(0xEEF2FA);
constexpr Color MUTED = Color::hex(0x9AA6C0);
constexpr Color CARD = Color::hex(0x232D48);
constexpr Color TRACK = Color::hex(0x161D31);
constexpr Color ORANGE = Color::hex(0xF28C28);
constexpr Color TEAL = Color::hex(0x2BB3A3);
constexpr Color SHADOW{0, 0, 0, 0.45f};
// PAGE_COLORS and PAGE_NAMES are read with the same index in buildPager, whose loops run to 5, so
// a page added to one table needs an entry in the other and a change to those loops and the
// content anchors.
constexpr Color PAGE_COLORS[5] = {Color::hex(0xE4572E), Color::hex(0xF3A712), Color::hex(0x4CB944),
                                  Color::hex(0x00A5CF), Color::hex(0x8E5FB8)};
const char* const PAGE_NAMES[5] = {"Ember", "Amber", "Meadow", "Lagoon", "Dusk"};

// The sprites are made by the member initialisers, so constructing one Art draws every texture.
// The widgets hold shared pointers to them, so an edit to one of these sprites would show in each
// widget that uses it.
struct Art {
    std::shared_ptr<Sprite> card =
        ShapeTextures::sprite(ShapeTextures::roundedRect(96, 96, 28), 100, {32, 32, 32, 32});
    std::shared_ptr<Sprite> pill =
        ShapeTextures::sprite(ShapeTextures::roundedRect(64, 64, 22), 100, {24, 24, 24, 24});
    std::shared_ptr<Sprite> shadow =
        ShapeTextures::sprite(ShapeTextures::softShadow(160, 160, 40, 28), 100, {64, 64, 64, 64});
    std::shared_ptr<Sprite> disc = ShapeTextures::sprite(ShapeTextures::disc(256));
    std::shared_ptr<Sprite> ring = ShapeTextures::sprite(ShapeTextures::ring(256, 30));
    std::shared_ptr<Sprite> dot = ShapeTextures::sprite(ShapeTextures::disc(48));
    // The corner radius of 16 is half the height of 32, which makes both ends of the bar full half
    // circles.
    std::shared_ptr<Sprite> bar = ShapeTextures::sprite(ShapeTextures::roundedRect(640, 32, 16));
    std::shared_ptr<Sprite> glow = ShapeTextures::sprite(ShapeTextures::softShadow(256, 256, 128, 70), 64);
    std::shared_ptr<Sprite> left = ShapeTextures::sprite(ShapeTextures::chevron(96, 11, false));
    std::shared_ptr<Sprite> right = ShapeTextures::sprite(ShapeTextures::chevron(96, 11, true));
};
// The function-local static is built on the first call and reused afterwards, so no texture is
// drawn before a scene asks for one. The const covers the pointers in Art, not the sprites they
// point to.
const Art& art() {
    static const Art a;
    return a;
}

// Both numbers are passed on each call, and printf ignores an argument that the format does not
// use, so one-value formats work too. Formats may hold at most two conversions, and these must be
// for doubles (%f and its kin): %d would be undefined behaviour. Text beyond 95 characters is cut
// off.
std::string format(const char* fmt, double a, double b = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// A card with a soft shadow and a title. Returns the card's body: the area under the title, whose
// centre the card's widgets are placed around (cards grow and shrink with the screen's height).
GameObject* card(const std::string& name, GameObject* parent, const UiLayout& layout,
                 const std::string& title) {
    // The shadow works on a copy of the layout, because the card itself still needs the unchanged
    // one. It sits 8 units lower and is 36 units larger in each direction, so its soft edge shows
    // around the card.
    UiLayout shadowLayout = layout;
    shadowLayout.position += Vec2{0, -8};
    shadowLayout.size += Vec2{36, 36};
    // The shadow reaches past the card's edge, so it must not catch touches meant for whatever
    // lies beside the card.
    UiFactory::image(name + "Shadow", parent, shadowLayout, art().shadow, SHADOW)->raycastTarget = false;
    Image* c = UiFactory::image(name, parent, layout, art().card, CARD);
    Text* t =
        UiFactory::text("Title", c->gameObject(), UiLayout::stretch({0, 1}, {1, 1}, {32, -72}, {-32, -18}),
                        title, 30, INK, TextAnchor::MiddleLeft, FontStyle::Bold);
    t->setShadow({0, 0, 0, 0.35f});
    UiFactory::image("Rule", c->gameObject(), UiLayout::stretch({0, 1}, {1, 1}, {32, -78}, {-32, -76}),
                     nullptr, {1, 1, 1, 0.08f})
        ->raycastTarget = false;
    // The body starts 80 units below the card's top, just under the rule, which ends at 78. It is
    // a direct child of the card, and buildPager relies on that to reach the title row through the
    // body's parent.
    return UiFactory::element("Body", c->gameObject(), UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -80}))
        ->gameObject();
}

// Drives the two fills and their labels: a slow, steady sweep.
class FillDemo : public Component {
  public:
    // The four pointers are set by buildFillsCard right after the component is added, and update()
    // needs them all.
    Image* radial = nullptr;
    Image* bar = nullptr;
    Text* radialLabel = nullptr;
    Text* barLabel = nullptr;

  protected:
    void update() override {
        float t = Time::time();
        // The radial amount swings between 0.05 and 0.95, one full swing taking about 9 seconds (2
        // pi / 0.7); at t = 0 it is about 0.75. The bar starts at 0.35, gains 0.12 a second and
        // drops back to 0 on reaching 1: first after about 5.4 seconds, then every 8.3 seconds.
        float a = 0.5f + 0.45f * std::sin(t * 0.7f + 0.6f), b = std::fmod(0.35f + t * 0.12f, 1.0f);
        radial->setFillAmount(a);
        bar->setFillAmount(b);
        // The amount is a fraction, so it is scaled to a percentage here, and "%%" prints the sign
        // itself. Rounding means that a bar at 0.997 already reads 100% shortly before it wraps to
        // 0.
        radialLabel->setText(format("%.0f%%", std::round(a * 100)));
        barLabel->setText(format("Horizontal fill  %.0f%%", std::round(b * 100)));
    }
};

// Shows the joystick's direction and springs the knob back to the centre after a release.
class JoystickReadout : public Component {
  public:
    // buildJoystickCard sets these three before the first update. The stick is the source of the
    // position, and the label and the dot only display it.
    ScrollCircle* stick = nullptr;
    Text* label = nullptr;
    Image* arrowDot = nullptr;

  protected:
    void update() override {
        // The knob is reached through the stick's content reference; once that yields null there
        // is nothing to spring or to show, so the frame is skipped.
        RectTransform* knob = stick->content.get();
        if (!knob) return;
        Vec2 p = knob->anchoredPosition();
        if (!stick->dragging() && p != Vec2{}) {
            // Raising the factor to the frame time makes the spring independent of the frame rate:
            // two frames of 1/120 s shrink the offset exactly as much as one of 1/60 s, to about
            // 88%. From 85 units out, half a second leaves about 1.9. Unscaled time keeps the
            // spring working while the game clock is slowed or stopped.
            Vec2 next = p * std::pow(0.0005f, Time::unscaledDeltaTime()); // eases home in about a second
            // Multiplying alone would only creep towards zero, so an offset shorter than half a
            // unit is set to exactly zero. That also ends the spring, as the test above compares
            // with a zero vector. From 85 units this happens after roughly 0.7 seconds.
            knob->setAnchoredPosition(next.magnitude() < 0.5f ? Vec2{} : next);
        }
        // The position is read again here, so the readout includes this frame's spring step.
        // Dividing by the radius turns units into a direction: with a radius of 85, a knob at (85,
        // 0) reads (+1.00, +0.00). A radius that is still zero gives a zero direction instead of a
        // division by zero.
        Vec2 dir = stick->mRadius > 0 ? knob->anchoredPosition() / stick->mRadius : Vec2{};
        label->setText(format("Direction  (%+.2f, %+.2f)", dir.x, dir.y));
        // The dot's opacity follows the distance: invisible at the centre, 0.9 at the full radius.
        // The clamp holds it there should the knob be further out.
        arrowDot->setColor({1, 1, 1, clampf(dir.magnitude(), 0, 1) * 0.9f});
    }
};

// Arrows, indicator dots and the "Page n of 5" caption follow the page view.
class PagerControls : public Component {
  public:
    // This component has no update of its own: it changes only when show() is called, once at
    // build time and then on each page change that the view announces.
    PageView* pages = nullptr;
    Button* prev = nullptr;
    Button* next = nullptr;
    std::vector<Image*> dots;
    Text* caption = nullptr;

    void show(int page) {
        prev->setInteractable(page > 0);
        // The number of dots stands for the number of pages. The cast to int comes before the
        // subtraction, because an unsigned 0 - 1 would wrap to a huge value and leave the arrow
        // enabled for an empty list.
        next->setInteractable(page < static_cast<int>(dots.size()) - 1);
        for (size_t i = 0; i < dots.size(); ++i) {
            bool on = static_cast<int>(i) == page;
            dots[i]->setColor(on ? INK : Color{1, 1, 1, 0.25f});
            // The current dot grows from 14 to 22 units. With centres 34 units apart, 16 units
            // remain free between it and its neighbours.
            dots[i]->rectTransform()->setSizeDelta(on ? Vec2{22, 22} : Vec2{14, 14});
        }
        // Pages count from 0 in code and from 1 on screen, so page 0 of five dots reads "Page 1 of
        // 5".
        caption->setText("Page " + std::to_string(page + 1) + " of " + std::to_string(dots.size()));
    }
};

// The title bar's frame-time pill, refreshed four times a second.
class FrameReadout : public Component {
  public:
    Text* label = nullptr;

  protected:
    void update() override {
        since_ += Time::unscaledDeltaTime();
        // Both conditions must hold to skip a refresh, so an empty label is filled at once
        // whatever the timer says. After that the label is never empty, as even the case without a
        // measurement writes "-- ms".
        if (since_ < 0.25f && !label->text().empty()) return;
        // Resetting to zero drops the overshoot, so the interval is a quarter of a second plus up
        // to one frame.
        since_ = 0;
        double ms = FrameTimeOverlay::averageFrameMs();
        // An average of zero means there is nothing to show yet, and the test also keeps the
        // division valid. An average of 20 ms reads "20.0 ms" and "50 fps". The two escaped bytes
        // are the UTF-8 form of a middle dot; a hex escape swallows any hex digits that follow, so
        // the text after it must start with another character, here a space.
        label->setText(ms > 0 ? format("%.1f ms  \xC2\xB7  %.0f fps", ms, 1000.0 / ms)
                              : std::string("-- ms"));
    }

  private:
    // Starting above the 0.25 s threshold lets the first update refresh at once.
    float since_ = 1;
};

void buildBackdrop() {
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->backgroundColor = Color::hex(0x111728);
    cam->orthographicSize = 5;
    // Soft glows drifting behind the UI: sprite renderers tinted once by Recolor.
    const struct {
        Vec2 at;
        float scale;
        Color color;
    } glows[] = {{{-7.5f, 3.2f}, 2.6f, {0.95f, 0.45f, 0.2f, 0.55f}},
                 {{7.8f, -3.0f}, 3.2f, {0.2f, 0.7f, 0.75f, 0.45f}},
                 {{1.5f, 4.6f}, 1.8f, {0.55f, 0.4f, 0.85f, 0.4f}},
                 {{-2.5f, -4.8f}, 2.2f, {0.3f, 0.5f, 0.95f, 0.35f}}};
    for (const auto& g : glows) {
        GameObject* go = GameObject::create("Glow");
        go->transform.setPosition(g.at);
        go->transform.setLocalScale({g.scale, g.scale, 1});
        go->addComponent<SpriteRenderer>()->sprite = art().glow;
        go->addComponent<Recolor>()->color = g.color;
    }
}

void buildTitleBar(GameObject* canvas) {
    Image* bar = UiFactory::image("TitleBar", canvas, UiLayout::stretch({0, 1}, {1, 1}, {0, -112}, {0, 0}),
                                  nullptr, {0.05f, 0.07f, 0.12f, 0.88f});
    GameObject* b = bar->gameObject();
    UiFactory::image("Accent", b, UiLayout::stretch({0, 0}, {1, 0}, {0, 0}, {0, 3}), nullptr, ORANGE);
    Text* title = UiFactory::text("TitleText", b, UiLayout::stretch({0, 0}, {0.6f, 1}, {48, 34}, {0, -8}),
                                  "Widgets", 54, INK, TextAnchor::MiddleLeft, FontStyle::Bold);
    title->setShadow({0, 0, 0, 0.4f});
    UiFactory::text("Subtitle", b, UiLayout::stretch({0, 0}, {0.7f, 0}, {50, 10}, {0, 44}),
                    "UI toolkit sandbox  \xC2\xB7  drag, tap, and press F3 for frame times", 22, MUTED,
                    TextAnchor::MiddleLeft);
    Image* pill = UiFactory::image("FramePill", b, UiLayout::at({1, 0.5f}, {-40, 4}, {300, 56}, {1, 0.5f}),
                                   art().pill, {1, 1, 1, 0.08f});
    // The text starts empty on purpose: FrameReadout takes an empty label as a request to fill it
    // without waiting.
    Text* ms = UiFactory::text("FrameTime", pill->gameObject(), UiLayout::fill(), "", 24, {0.7f, 1, 0.7f, 1},
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    b->addComponent<FrameReadout>()->label = ms;
}

// The three cards fill the band between the title bar and the paged view.
UiLayout cardBand(float from, float to, float leftInset, float rightInset) {
    // The bottom inset of 388 leaves 32 units above the paged view, whose card ends at 356, and
    // the top inset of 136 leaves 24 below the title bar, which is 112 high. Changing either of
    // those heights means changing this too. The right inset is passed as a positive number and
    // negated here; insets of 12 on two neighbours make a gap of 24.
    return UiLayout::stretch({from, 0}, {to, 1}, {leftInset, 388}, {-rightInset, -136});
}

void buildButtonsCard(GameObject* canvas) {
    GameObject* body = card("ButtonsCard", canvas, cardBand(0, 0.333f, 32, 12), "Buttons & text");
    const Vec2 mid{0.5f, 0.5f};
    Text* clicks = UiFactory::text("ClickCount", body, UiLayout::centred(mid, {0, -46}, {520, 40}),
                                   "Tap a button", 26, MUTED);
    // The count lives in a shared_ptr, so the listeners made here add to one total: Play and then
    // Options reads "2 taps". Everything is captured by value because the listeners run long after
    // this function has returned. The names are kept as plain pointers, which is fine for string
    // literals but would dangle for a temporary string's characters.
    auto counter = [clicks, n = std::make_shared<int>(0)](const char* what) {
        return [clicks, n, what] {
            int taps = ++*n;
            clicks->setText(std::string(what) + " tapped  \xC2\xB7  " + std::to_string(taps) +
                            (taps == 1 ? " tap" : " taps"));
        };
    };
    UiFactory::button("PlayButton", body, UiLayout::centred(mid, {-120, 112}, {220, 84}), art().pill, ORANGE,
                      "Play", 34)
        ->onClick.addListener(counter("Play"));
    UiFactory::button("OptionsButton", body, UiLayout::centred(mid, {120, 112}, {220, 84}), art().pill, TEAL,
                      "Options", 34)
        ->onClick.addListener(counter("Options"));
    UiFactory::button("LockedButton", body, UiLayout::centred(mid, {0, 22}, {460, 68}), art().pill,
                      Color::hex(0x5B6786), "Locked until level 5", 28)
        ->setInteractable(false);
    UiFactory::text("Paragraph", body, UiLayout::stretch({0, 0.5f}, {1, 0.5f}, {48, -160}, {-48, -84}),
                    "Texts wrap inside their box and are rasterised once; colour changes only re-tint them.",
                    23, Color::hex(0xC3CBDD), TextAnchor::MiddleCenter);
}

void buildFillsCard(GameObject* canvas) {
    GameObject* body = card("FillsCard", canvas, cardBand(0.333f, 0.667f, 12, 12), "Fills & circles");
    // Radial fill: a track ring with a coloured ring filling over it, clockwise from the top.
    UiLayout radialAt = UiLayout::centred({0.25f, 0.5f}, {0, 48}, {164, 164});
    // Track and fill use the same layout and the same ring sprite, so the coloured part covers the
    // track exactly.
    UiFactory::image("RadialTrack", body, radialAt, art().ring, TRACK)->raycastTarget = false;
    Image* radial = UiFactory::image("RadialFill", body, radialAt, art().ring, ORANGE);
    radial->setType(Image::Type::Filled);
    radial->setFillMethod(Image::FillMethod::Radial360);
    radial->setFillOrigin(Image::ORIGIN_TOP);
    // The value is a child of the ring and fills its rectangle, which centres it in the hole. It
    // stays empty until FillDemo's first update.
    Text* pct = UiFactory::text("RadialValue", radial->gameObject(), UiLayout::fill(), "", 34, INK,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    UiFactory::text("RadialCaption", body, UiLayout::centred({0.25f, 0.5f}, {0, -58}, {220, 32}),
                    "Radial fill", 21, MUTED);

    // CircleImage: a 64-segment disc (three quarters of it) and a ring.
    auto circle = [&](const char* name, float x, bool fill, float percent, Color color, const char* caption) {
        // Picture and caption share the same x anchor, so they stay aligned at any card width. The
        // picture spans 61 units either side of y = 48 and so ends at -13, while the caption
        // starts at -42. The larger radial ring ends at -34 and still clears its caption by 8.
        auto* img = UiFactory::element(name, body, UiLayout::centred({x, 0.5f}, {0, 48}, {122, 122}))
                        ->gameObject()
                        ->addComponent<CircleImage>();
        img->setSprite(art().disc);
        img->segements = 64;
        img->fill = fill;
        img->fillPercent = percent;
        img->thickness = 18;
        img->setColor(color);
        UiFactory::text(std::string(name) + "Caption", body,
                        UiLayout::centred({x, 0.5f}, {0, -58}, {200, 32}), caption, 21, MUTED);
    };
    circle("CircleDisc", 0.6f, true, 0.75f, TEAL, "Disc, 3/4");
    circle("CircleRing", 0.845f, false, 1.0f, Color::hex(0x8E9BFF), "Ring");

    // Horizontal fill: a rounded track with a bar that fills from the left.
    UiLayout barAt = UiLayout::stretch({0, 0.5f}, {1, 0.5f}, {40, -150}, {-40, -122});
    // The rows below the captions are packed tightly: captions end at -74, the bar's label runs
    // from -84 to -116 and the bar from -122 to -150. Moving one of them means checking the
    // others.
    UiFactory::image("BarTrack", body, barAt, art().bar, TRACK)->raycastTarget = false;
    Image* bar = UiFactory::image("BarFill", body, barAt, art().bar, TEAL);
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    Text* barLabel =
        UiFactory::text("BarLabel", body, UiLayout::stretch({0, 0.5f}, {1, 0.5f}, {42, -116}, {-40, -84}), "",
                        22, INK, TextAnchor::MiddleLeft);
    auto* demo = body->addComponent<FillDemo>();
    demo->radial = radial;
    demo->bar = bar;
    demo->radialLabel = pct;
    demo->barLabel = barLabel;
}

void buildJoystickCard(GameObject* canvas) {
    GameObject* body = card("JoystickCard", canvas, cardBand(0.667f, 1, 12, 32), "Joystick");
    // The base is the scroll view (half its width is the knob's radius); the ring drawn around it is
    // larger by the knob's radius, so the knob never leaves the ring.
    RectTransform* base =
        UiFactory::element("JoystickBase", body, UiLayout::centred({0.5f, 0.5f}, {0, 30}, {170, 170}));
    auto* pad = base->gameObject()->addComponent<CircleImage>();
    pad->setSprite(art().disc);
    pad->segements = 64;
    pad->setColor(TRACK);
    // The ring's size follows from the other two: half the base (85) plus half the knob (48) is
    // 133, so the diameter is 266. A change to the base or the knob needs a new value here.
    auto* ring = UiFactory::element("JoystickRing", base->gameObject(),
                                    UiLayout::centred({0.5f, 0.5f}, {}, {266, 266}))
                     ->gameObject()
                     ->addComponent<CircleImage>();
    ring->segements = 72;
    ring->fill = false;
    ring->thickness = 5;
    ring->setColor({1, 1, 1, 0.2f});
    ring->raycastTarget = false;
    RectTransform* knob =
        UiFactory::element("JoystickKnob", base->gameObject(), UiLayout::centred({0.5f, 0.5f}, {}, {96, 96}));
    auto* knobImg = knob->gameObject()->addComponent<CircleImage>();
    knobImg->setSprite(art().disc);
    knobImg->segements = 48;
    knobImg->setColor(ORANGE);
    // The glint starts fully transparent, matching a centred knob; JoystickReadout raises its
    // opacity as the knob moves out.
    Image* glint = UiFactory::image("KnobGlint", knob->gameObject(),
                                    UiLayout::centred({0.5f, 0.5f}, {}, {36, 36}), art().dot, {1, 1, 1, 0});
    glint->raycastTarget = false;
    auto* stick = base->gameObject()->addComponent<ScrollCircle>();
    stick->content = knob;
    stick->horizontal = stick->vertical = true;
    // With unrestricted movement and no inertia the scroll view adds no pull-back or drift of its
    // own after a release, so JoystickReadout alone brings the knob home.
    stick->movementType = ScrollRect::MovementType::Unrestricted;
    stick->inertia = false;
    Text* label = UiFactory::text("JoystickReadout", body,
                                  UiLayout::centred({0.5f, 0.5f}, {0, -140}, {500, 40}), "", 24, INK);
    auto* readout = body->addComponent<JoystickReadout>();
    readout->stick = stick;
    readout->label = label;
    readout->arrowDot = glint;
}

void buildPager(GameObject* canvas) {
    GameObject* body =
        card("PagerCard", canvas, UiLayout::stretch({0, 0}, {1, 0}, {32, 32}, {-32, 356}), "Paged view");
    // The body begins below the title, so the hint has to be a child of the card to share the
    // title's row; its vertical offsets, -72 and -18, are the ones card() gives the title.
    GameObject* c = body->transform.parent();
    UiFactory::text("PagerHint", c, UiLayout::stretch({0.5f, 1}, {1, 1}, {0, -72}, {-36, -18}),
                    "drag the pages or use the arrows", 22, MUTED, TextAnchor::MiddleRight);
    // The image is fully transparent and gives the viewport a surface to be dragged by, since the
    // page faces are excluded from touches. The side insets of 120 make room for the arrows, which
    // are 76 wide, centred 64 units in, and so end at 102.
    Image* viewImg =
        UiFactory::image("PageViewport", body, UiLayout::stretch({0, 0}, {1, 1}, {120, 62}, {-120, -8}),
                         nullptr, {0, 0, 0, 0});
    GameObject* view = viewImg->gameObject();
    // The mask hides the pages beside the current one, which would otherwise run across the arrows
    // and out of the card.
    view->addComponent<RectMask2D>();
    // Content as wide as five views, whatever the screen: its anchors run to 5.
    RectTransform* content = UiFactory::element("PageContent", view, UiLayout::stretch({0, 0}, {5, 1}));
    for (int i = 0; i < 5; ++i) {
        // Each page takes a fifth of a content that is five views wide, hence exactly one view.
        // The page with i = 2 spans 0.4 to 0.6 of the content, which is 2 to 3 view widths.
        GameObject* page = UiFactory::element("Page" + std::to_string(i + 1), content->gameObject(),
                                              UiLayout::stretch({static_cast<float>(i) / 5.0f, 0},
                                                                {static_cast<float>(i + 1) / 5.0f, 1}))
                               ->gameObject();
        // The inset of 10 on each face leaves a gap of 20 between neighbouring pages without
        // changing the width of a page step.
        UiFactory::image("Face", page, UiLayout::fill(10), art().card, PAGE_COLORS[i])->raycastTarget = false;
        Text* num = UiFactory::text("Number", page, UiLayout::stretch({0, 0}, {0.28f, 1}, {20, 0}, {0, 0}),
                                    std::to_string(i + 1), 120, {1, 1, 1, 0.95f}, TextAnchor::MiddleCenter,
                                    FontStyle::Bold);
        num->setShadow({0, 0, 0, 0.25f}, {4, -6});
        UiFactory::text("Name", page, UiLayout::stretch({0.28f, 0.5f}, {1, 1}, {0, 0}, {-40, -30}),
                        PAGE_NAMES[i], 46, Color::white(), TextAnchor::LowerLeft, FontStyle::Bold);
        UiFactory::text("Blurb", page, UiLayout::stretch({0.28f, 0}, {1, 0.5f}, {0, 24}, {-40, -12}),
                        "Page " + std::to_string(i + 1) +
                            " of five. A quick flick turns one page; a slow drag settles on the nearest.",
                        24, {1, 1, 1, 0.88f}, TextAnchor::UpperLeft);
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    // Inertia is off so that the scroll view does not coast on after a release while the paged
    // view is settling on a page.
    scroll->inertia = false;
    auto* pages = view->addComponent<PageView>();

    auto* controls = c->addComponent<PagerControls>();
    controls->pages = pages;
    auto arrow = [&](const char* name, float x, float dx, const std::shared_ptr<Sprite>& icon) {
        // The height offset of 27 centres the arrows on the viewport, not on the body: the
        // viewport is inset by 62 at the bottom and 8 at the top, and (62 - 8) / 2 = 27.
        Button* b = UiFactory::button(name, body, UiLayout::centred({x, 0.5f}, {dx, 27}, {76, 76}),
                                      art().disc, Color::hex(0x36426A), "");
        UiFactory::image("Icon", b->gameObject(), UiLayout::fill(14), icon, INK)->raycastTarget = false;
        return b;
    };
    controls->prev = arrow("PrevButton", 0, 64, art().left);
    controls->next = arrow("NextButton", 1, -64, art().right);
    // The listeners copy the pointer, since the local variable is gone by the time of a tap. They
    // check the range themselves, so a request below the first or beyond the last page is never
    // made, even if the buttons' enabled state were out of step.
    controls->prev->onClick.addListener([pages] {
        if (pages->currentPageIndex > 0) pages->smoothPageTo(pages->currentPageIndex - 1);
    });
    controls->next->onClick.addListener([pages] {
        // The comparison is made in int, and an empty position list fails it, so the arrow then
        // does nothing.
        if (pages->currentPageIndex + 1 < static_cast<int>(pages->posList.size()))
            pages->smoothPageTo(pages->currentPageIndex + 1);
    });
    GameObject* dots =
        UiFactory::element("PageDots", body, UiLayout::centred({0.5f, 0}, {0, 30}, {200, 24}))->gameObject();
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the row: the five dots stand at -68, -34, 0, 34 and 68. They are
        // added in page order because show() matches a dot's index to the page number.
        Image* d = UiFactory::image(
            "Dot" + std::to_string(i + 1), dots,
            UiLayout::centred({0.5f, 0.5f}, {static_cast<float>(i - 2) * 34.0f, 0}, {14, 14}), art().dot,
            Color::white());
        d->raycastTarget = false;
        controls->dots.push_back(d);
    }
    controls->caption =
        UiFactory::text("PageCaption", body, UiLayout::at({0.5f, 0}, {110, 30}, {200, 30}, {0, 0.5f}), "", 21,
                        MUTED, TextAnchor::MiddleLeft);
    // Listener and first call come last because show() uses both arrows, the dots and the caption,
    // which must all be set by then.
    pages->OnPageChanged.addListener([controls](int page) { controls->show(page); });
    controls->show(pages->currentPageIndex); // creation does not announce page 0
}

void buildWidgetsScene() {
    buildBackdrop();
    GameObject* canvas = UiFactory::canvas("Canvas");
    buildTitleBar(canvas);
    buildButtonsCard(canvas);
    buildFillsCard(canvas);
    buildJoystickCard(canvas);
    buildPager(canvas);
}

// This object is constructed during static initialisation and only hands over the name and the
// builder's address; the scene's objects are created when the builder is called.
const RegisterScene registration("Widgets", &buildWidgetsScene);

} // namespace
} // namespace flail
