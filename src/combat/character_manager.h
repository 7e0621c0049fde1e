// CharacterManager: the fixed catalogue of the eight playable characters, built once.
#pragma once

#include "combat/character.h"
#include "core/data.h"

#include <vector>

namespace flail {

class CharacterManager {
  public:
    /// The character lookups fall back to: the one a fresh profile owns (one constant for both).
    static constexpr int DEFAULT_CHARACTER_ID = Data::DEFAULT_CHARACTER_ID;

    /// The catalogue in id order; built on first use, never changes.
    static const std::vector<Character>& characters();
    /// A fresh list of every character, in catalogue order (the caller may change the list).
    static std::vector<const Character*> getAllCharacter();
    /// The character with `id`, or character 0 when there is none.
    static const Character& findCharacterById(int id);
    /// Any of the eight, uniformly (owned or not).
    static const Character& getRandomCharacter();
};

} // namespace flail
