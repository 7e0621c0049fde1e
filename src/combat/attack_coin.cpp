// The coin table, filled on first use.
#include "combat/attack_coin.h"

#include "combat/constants.h"

namespace flail {

const std::vector<std::pair<std::string, int>>& AttackCoin::coins() {
    static const std::vector<std::pair<std::string, int>> table = {
        {Constants::Tag::TAG_HEAD, 2},
        {Constants::Tag::TAG_BODY, 1},
        {Constants::Tag::TAG_BODY_ATTACK, 1},
    };
    return table;
}

int AttackCoin::getCoinsByTag(std::string_view tag) {
    // A plain scan by exact text: the head tag gives 2, and a tag outside the table falls through
    // to 0.
    for (const auto& [t, n] : coins())
        if (t == tag) return n;
    return 0;
}

} // namespace flail
