// Character: one entry of the catalogue of playable fighters.
#pragma once

#include <string>

namespace flail {

struct Character {
    int id = 0;
    std::string name;
    std::string image;  // full-figure picture
    std::string head;   // head portrait
    std::string prefab; // fighter template
    int cost = 0;
    float attackValue = 0;  // 0..9, display only
    float defendValue = 0;  // 0..9, display only
    float complexValue = 0; // 0..9, display only
};

} // namespace flail
