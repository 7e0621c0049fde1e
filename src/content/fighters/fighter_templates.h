// FighterTemplates: one fighter template per catalogue character, registered under the
// character's `prefab` path, and its two portraits registered as sprites under its `image` and
// `head` paths. Descriptions are read on first use and kept for the process.
#pragma once

#include "content/fighters/character_description.h"
#include "content/fighters/fighter_layout.h"

#include <string>
#include <string_view>

namespace flail {

class GameObject;
struct Character;

class FighterTemplates {
  public:
    struct Entry {
        CharacterDescription description;
        FighterLayout layout;
    };

    /// The description and rest pose of character `key` (read on the first call). Main thread.
    static const Entry& entry(std::string_view key);
    /// A fresh fighter of character `key`, as Resources::instantiate makes it.
    static GameObject* build(std::string_view key);
    /// The description key of a catalogue character: the last segment of its prefab path.
    static std::string keyOf(const Character& character);
    /// Registers every template and portrait (done once at start-up; calling again is harmless).
    static void registerAll();
    /// Forgets the descriptions read so far (tests that swap the assets folder).
    static void forget();

    static constexpr int PORTRAIT_HEIGHT = 420;
    static constexpr int HEAD_PORTRAIT_SIZE = 160;
};

} // namespace flail
