// UiFactory: one-line builders for scene layouts: canvases, elements, images, texts and buttons,
// placed by a UiLayout (anchors, pivot, position and size in canvas units). What a scene editor
// would hold, written as code.
#pragma once

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>

namespace flail {

class Button;
class GameObject;
class RectTransform;

struct UiLayout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};

    /// A fixed-size element whose pivot sits on `anchor` (a fraction of the parent), moved by `position`.
    static UiLayout at(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    /// A fixed-size element centred on `anchor` (a fraction of the parent), moved by `position`.
    static UiLayout centred(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    /// Like at(), with a pivot of its own.
    static UiLayout at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
        return {anchor, anchor, pivot, position, size};
    }
    /// Spans the parent between the anchors, inset by `offsetMin` (bottom-left) and `offsetMax`
    /// (top-right; negative moves inward).
    static UiLayout stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
        UiLayout l{anchorMin, anchorMax, {0.5f, 0.5f}, {}, offsetMax - offsetMin};
        l.position = offsetMin + l.size * 0.5f;
        return l;
    }
    /// The whole parent, inset by `inset` on every side.
    static UiLayout fill(float inset = 0) {
        return stretch({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
    }
};

class UiFactory {
  public:
    /// A root object with a Canvas.
    static GameObject* canvas(const std::string& name);
    static RectTransform* element(const std::string& name, GameObject* parent, const UiLayout& layout);
    /// An image (9-sliced when the sprite has a border).
    static Image* image(const std::string& name, GameObject* parent, const UiLayout& layout,
                        std::shared_ptr<Sprite> sprite, Color color = Color::white());
    static Text* text(const std::string& name, GameObject* parent, const UiLayout& layout, std::string text,
                      int fontSize, Color color = Color::white(),
                      TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal);
    /// An image with a Button and a centred bold label (the label is the child "Label").
    static Button* button(const std::string& name, GameObject* parent, const UiLayout& layout,
                          std::shared_ptr<Sprite> sprite, Color color, const std::string& label,
                          int fontSize = 32, Color labelColor = Color::white());
};

} // namespace flail
