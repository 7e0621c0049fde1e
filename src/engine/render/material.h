// Material: how a sprite renderer tints what it draws. A material has a name and named colour
// properties; the main one, "_Color", is the tint (drawn colour = material tint x renderer colour).
// Materials are shared: replacing a renderer's material recolours it, and editing a shared
// material recolours every renderer using it (use SpriteRenderer::material() for an own copy).
#pragma once

#include "engine/base/math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace flail {

class Material {
  public:
    /// The tint property every sprite renderer reads.
    static constexpr std::string_view MAIN_COLOR = "_Color";

    explicit Material(std::string name = "Default", Color tint = Color::white());

    std::string name;

    Color color() const { return getColor(MAIN_COLOR); }
    void setColor(Color c) { setColor(MAIN_COLOR, c); }
    /// Sets a colour property (created if absent).
    void setColor(std::string_view property, Color c);
    /// A colour property, or white when the material has none of that name.
    Color getColor(std::string_view property) const;

    /// A copy named "<name> (Instance)", as a renderer's own material is.
    std::shared_ptr<Material> clone() const;

    /// Registers the material at resource `path` with the given tint, for
    /// Resources::load<Material>(path). Any time, usually at start.
    static void define(std::string path, Color tint);

  private:
    std::map<std::string, Color, std::less<>> colors_;
};

} // namespace flail
