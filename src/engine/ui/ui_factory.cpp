// UiFactory builders.
#include "engine/ui/ui_factory.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace flail {

// Builds scene objects from a parent, a UiLayout and a few looks. element() creates the object
// with its RectTransform, and image() and text() add their graphic to the object it hands back.
// button() in turn puts a Button on an image() and its caption in a child text(). canvas() takes
// no parent, since its object is the root the others hang from.
GameObject* UiFactory::canvas(const std::string& name) {
    GameObject* go = GameObject::create(name);
    go->addComponent<RectTransform>();
    go->addComponent<Canvas>();
    return go;
}

RectTransform* UiFactory::element(const std::string& name, GameObject* parent, const UiLayout& l) {
    GameObject* go = GameObject::create(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->set(l.anchorMin, l.anchorMax, l.pivot, l.position, l.size);
    return rt;
}

Image* UiFactory::image(const std::string& name, GameObject* parent, const UiLayout& layout,
                        std::shared_ptr<Sprite> sprite, Color color) {
    auto* img = element(name, parent, layout)->gameObject()->addComponent<Image>();
    // The border is read before the next line moves the sprite away; without a sprite or a border
    // the Image keeps its default type.
    if (sprite && sprite->border().any()) img->setType(Image::Type::Sliced);
    img->setSprite(std::move(sprite));
    img->setColor(color);
    return img;
}

Text* UiFactory::text(const std::string& name, GameObject* parent, const UiLayout& layout, std::string str,
                      int fontSize, Color color, TextAnchor alignment, FontStyle style) {
    auto* t = element(name, parent, layout)->gameObject()->addComponent<Text>();
    t->setText(std::move(str));
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(alignment);
    t->setFontStyle(style);
    // A text takes no pointer hits, so a caption does not cover the button it sits on.
    t->raycastTarget = false;
    return t;
}

Button* UiFactory::button(const std::string& name, GameObject* parent, const UiLayout& layout,
                          std::shared_ptr<Sprite> sprite, Color color, const std::string& label, int fontSize,
                          Color labelColor) {
    Image* img = image(name, parent, layout, std::move(sprite), color);
    auto* b = img->gameObject()->addComponent<Button>();
    // An empty label makes no child, so a caller can add a "Label" of its own.
    if (!label.empty())
        text("Label", img->gameObject(), UiLayout::fill(), label, fontSize, labelColor,
             TextAnchor::MiddleCenter, FontStyle::Bold);
    return b;
}

} // namespace flail
