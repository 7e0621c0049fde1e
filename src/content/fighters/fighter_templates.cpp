// Registration of the fighter templates and portraits at the catalogue's paths.
#include "content/fighters/fighter_templates.h"

#include "combat/character_manager.h"
#include "content/fighters/fighter_art.h"
#include "content/fighters/fighter_builder.h"
#include "content/fighters/fighter_recycler.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"

#include <map>
#include <memory>

namespace flail {
namespace {

std::map<std::string, std::unique_ptr<FighterTemplates::Entry>, std::less<>>& entries() {
    static std::map<std::string, std::unique_ptr<FighterTemplates::Entry>, std::less<>> e;
    return e;
}

std::shared_ptr<Sprite> spriteFrom(const PixelBuffer& buf) {
    return Sprite::fromPixels(buf.width(), buf.height(), bytesOf(buf), 100, {0.5f, 0.5f});
}

// Static registration: only function-local statics are touched, so the order in which files
// are initialised does not matter; descriptions are read when a template is first built.
struct Registrar {
    Registrar() { FighterTemplates::registerAll(); }
} g_registrar;

} // namespace

const FighterTemplates::Entry& FighterTemplates::entry(std::string_view key) {
    auto& all = entries();
    auto it = all.find(key);
    if (it != all.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->description = CharacterDescription::load(key);
    e->layout = FighterLayout::of(e->description); // points into the entry's own description
    return *all.emplace(std::string(key), std::move(e)).first->second;
}

GameObject* FighterTemplates::build(std::string_view key) {
    const Entry& e = entry(key);
    return FighterBuilder::build(e.description, e.layout);
}

std::string FighterTemplates::keyOf(const Character& character) {
    const std::string& p = character.prefab;
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

void FighterTemplates::registerAll() {
    for (const Character& c : CharacterManager::characters()) {
        std::string key = keyOf(c);
        Resources::registerTemplate(c.prefab, [key] { return build(key); });
        // A fallen computer fighter's rag-doll is placed again for the next one of its kind.
        Resources::setPooled(c.prefab, &FighterRecycler::reset);
        Sprite::define(c.image, [key] {
            const Entry& e = entry(key);
            return spriteFrom(FighterArt::portrait(e.description, e.layout, PORTRAIT_HEIGHT));
        });
        Sprite::define(c.head, [key] {
            const Entry& e = entry(key);
            return spriteFrom(FighterArt::headPortrait(e.description, e.layout, HEAD_PORTRAIT_SIZE));
        });
    }
}

void FighterTemplates::forget() {
    entries().clear();
}

} // namespace flail
