// Materials and their resource loader (Resources::load<Material>).
#include "engine/render/material.h"

#include "engine/base/log.h"
#include "engine/scene/resources.h"

namespace flail {
namespace {
// Holds tints by path in one shared table: define() fills it, and the registered loader builds a
// new Material from the entry it finds. Being a function-local static, the table is constructed on
// first use, even during another file's start-up.
std::map<std::string, Color, std::less<>>& defined() {
    static std::map<std::string, Color, std::less<>> m;
    return m;
}
// Initialising this constant is what runs the registration, before any explicit call.
const bool g_loaderInstalled = [] {
    Resources::registerLoader<Material>([](std::string_view path) -> std::shared_ptr<Material> {
        auto it = defined().find(path);
        if (it == defined().end()) {
            Log::error("no material is defined at '" + std::string(path) + "'");
            return nullptr;
        }
        return std::make_shared<Material>(std::string(path), it->second);
    });
    return true;
}();
} // namespace

Material::Material(std::string n, Color tint) : name(std::move(n)) {
    colors_[std::string(MAIN_COLOR)] = tint;
}

void Material::setColor(std::string_view property, Color c) {
    // Looks up by view first, so a string key is built only for a new property.
    if (auto it = colors_.find(property); it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    // The suffix is added once: a clone of "Stone (Instance)" keeps that name.
    if (name.find(" (Instance)") == std::string::npos) m->name = name + " (Instance)";
    return m;
}

void Material::define(std::string path, Color tint) {
    // Defining a path again replaces its tint; materials already built hold their own copy.
    defined()[std::move(path)] = tint;
}

} // namespace flail
