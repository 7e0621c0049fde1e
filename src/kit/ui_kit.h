// UiKit: the shared builders of the game's screens over UiFactory, so that every menu, the
// battle's pause and result panels and the advert cards look like one game. Colours and sizes
// come from UiStyle; images from the art library. Each builder makes plain UI objects (images,
// texts, buttons) that a screen then wires to its controller.
//
//   menuScreen      camera + canvas + backdrop: the start of every menu scene
//   topBar          back button, heading and room for a coin label along the top edge
//   panel           a titled panel with a soft shadow; returns its body
//   primaryButton   orange, for the one main action of a screen or panel
//   secondaryButton blue, for the others
//   iconButton      round, with an icon (back, pause, arrows, music, sound)
//   coinLabel       the coin icon and a balance or price
//   starRow         three stars, the first n filled
//   lockBadge       the padlock on a dark disc, for locked things
//   gameTitle       the drawn title "Flail" with its emblem
//   scrim           a full-screen shade that also swallows touches behind a modal panel
//   fitSprite       sizes an image to show its sprite whole in a box (portraits)
//   notice          a hidden line that says why a tap was refused (see Notice)
//   setAvailable    the look of a button that cannot do its action now (also when not interactable)
//
// Buttons press with a tint and a slight shrink; with ClickSound::Play they also play the click
// through the sound manager. Pass ClickSound::Silent when the wired action plays the click itself
// (most controller operations do), so a tap never clicks twice. Every button is at least
// UiStyle::MIN_TOUCH high.
#pragma once

#include "engine/ui/ui_factory.h"

#include <array>
#include <memory>
#include <string>

namespace flail {

class Button;
class Graphic;
class GameObject;
class Image;
class Notice;
class Sprite;
class Text;

enum class ClickSound { Play, Silent };
enum class KitIcon { Back, Pause, Left, Right, Music, Sound };

struct StarRow {
    GameObject* root = nullptr;
    std::array<Image*, 3> stars{};
    /// Fills the first `count` stars (clamped to 0..3) and empties the rest.
    void show(int count) const;
};

class UiKit {
  public:
    /// A camera with the menu background (and the menu tune, see MenuTune) and a canvas with the
    /// backdrop, named `name`. Returns the canvas, under which the screen's elements go.
    static GameObject* menuScreen(const std::string& name);
    /// Along the top of `canvas`, `topInset` below the edge: a back button at the left and
    /// `heading` in the middle, never higher than just under UiStyle::BANNER_STRIP (the banner
    /// advert's place). Returns the back button (its click sound: `sound`).
    static Button* topBar(GameObject* canvas, const std::string& heading, ClickSound sound,
                          float topInset = 0);
    /// A panel at `layout` with `title` along its top (no title: "") and a soft shadow. Returns
    /// the panel's body, the area under the title.
    static GameObject* panel(const std::string& name, GameObject* parent, const UiLayout& layout,
                             const std::string& title);
    /// A panel of `size` `x` units right of the middle of the band between the heading
    /// (UiStyle::CONTENT_TOP) and the bottom margin: lower than `size.y` where the band is
    /// (FitBand), so it never covers the heading. Lay its body out from its edges or by fractions.
    static GameObject* bandPanel(const std::string& name, GameObject* canvas, float x, Vec2 size,
                                 const std::string& title);
    static Button* primaryButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                                 const std::string& label, ClickSound sound);
    static Button* secondaryButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                                   const std::string& label, ClickSound sound);
    /// Gives a kit button a second, smaller line under its label: where it leads.
    static Text* subLabel(Button* button, const std::string& text);
    /// The green button of an offer the player may take (a relive, a reward).
    static Button* goButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                            const std::string& label, ClickSound sound);
    /// A round button of UiStyle::ICON_BUTTON_SIZE centred on `anchor` + `position`.
    static Button* iconButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                              KitIcon icon, ClickSound sound);
    /// A pill with the coin icon and `coins`; returns the text (the object "<name>Text").
    static Text* coinLabel(const std::string& name, GameObject* parent, const UiLayout& layout, int coins);
    /// Three stars side by side filling `layout`, all empty.
    static StarRow starRow(const std::string& name, GameObject* parent, const UiLayout& layout);
    static Image* lockBadge(const std::string& name, GameObject* parent, const UiLayout& layout);
    /// The emblem and the name of the game, about 760 x 220 at the reference size.
    static GameObject* gameTitle(const std::string& name, GameObject* parent, const UiLayout& layout);
    static Image* scrim(const std::string& name, GameObject* parent);
    /// Makes a decoration ignore touches (they reach what lies under it).
    static void noTouch(Graphic* graphic);

    /// The kit's images, for screens that place them themselves.
    static std::shared_ptr<Sprite> starOn();
    static std::shared_ptr<Sprite> starOff();
    static std::shared_ptr<Sprite> coin();
    static std::shared_ptr<Sprite> pill();
    static std::shared_ptr<Sprite> tick();
    static std::shared_ptr<Sprite> glow();
    /// A rounded bar (for tracks and horizontal fills, which crop it from the right).
    static std::shared_ptr<Sprite> bar();
    static std::shared_ptr<Sprite> iconSprite(KitIcon icon);

    /// Sizes `image`'s element to show its sprite whole inside `box` (canvas units), keeping the
    /// sprite's shape; no sprite: the box itself.
    static void fitSprite(Image* image, Vec2 box);
    /// `layout` with its height raised to UiStyle::MIN_TOUCH when it has a fixed height below it.
    static UiLayout touchable(UiLayout layout);

    /// A line of gold text at `layout`, hidden until its Notice shows a message.
    static Notice* notice(const std::string& name, GameObject* parent, const UiLayout& layout, int size = 40,
                          TextAnchor anchor = TextAnchor::MiddleCenter);
    /// Dims `button`'s face and greys its labels when it cannot do its action now, and gives
    /// them back their own look when it can. It may stay interactable, so that a tap is answered
    /// (a price that cannot be paid says how much is missing). The kit's buttons take this look
    /// by themselves whenever they are made not interactable.
    static void setAvailable(Button* button, bool available);
};

} // namespace flail
