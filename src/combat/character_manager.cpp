// The catalogue: ids, prices and ratings are fixed; names and paths name our own content.
#include "combat/character_manager.h"

#include "engine/base/random.h"

namespace flail {
namespace {
// One key makes all three paths: "knight" gives "Characters/knight/image",
// "Characters/knight/head" and "Prefabs/Man/knight", so changing a key moves all of them together.
Character make(int id, const char* name, const char* key, int cost, float attack, float defend,
               float complex) {
    Character c;
    c.id = id;
    c.name = name;
    c.image = std::string("Characters/") + key + "/image";
    c.head = std::string("Characters/") + key + "/head";
    c.prefab = std::string("Prefabs/Man/") + key;
    c.cost = cost;
    c.attackValue = attack;
    c.defendValue = defend;
    c.complexValue = complex;
    return c;
}
} // namespace

const std::vector<Character>& CharacterManager::characters() {
    // The vector is const and lives until the program ends, so the pointers and references the
    // other methods hand out stay valid.
    static const std::vector<Character> catalogue = {
        make(0, "Knight", "knight", 0, 4.73f, 8.48f, 6.45f),
        make(1, "Woodsman", "woodsman", 200, 5.73f, 5.18f, 5.45f),
        make(2, "Lancer", "lancer", 300, 6.13f, 6.18f, 6.05f),
        make(3, "Smith", "smith", 500, 7.0f, 5.18f, 7.15f),
        make(4, "Rogue", "rogue", 700, 7.9f, 4.18f, 6.9f),
        make(5, "Monk", "monk", 1000, 8.1f, 4.8f, 7.1f),
        make(6, "Warden", "warden", 1000, 8.0f, 7.0f, 7.0f),
        make(7, "Brawler", "brawler", 1200, 8.5f, 5.18f, 7.8f),
    };
    return catalogue;
}

std::vector<const Character*> CharacterManager::getAllCharacter() {
    std::vector<const Character*> out;
    for (const Character& c : characters())
        out.push_back(&c);
    return out;
}

const Character& CharacterManager::findCharacterById(int id) {
    for (const Character& c : characters())
        if (c.id == id) return c;
    // The fallback goes by position, not by id: it is character 0 only while the Knight stays
    // first in the table.
    return characters().front();
}

const Character& CharacterManager::getRandomCharacter() {
    const auto& all = characters();
    // The upper bound passed is the size, 8, so this relies on range leaving it out: the last
    // valid index is 7.
    return all[static_cast<size_t>(Random::fight().range(0, static_cast<int>(all.size())))];
}

} // namespace flail
