// AttackCoin: what the player earns per weapon hit (by the struck part) and per combo.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flail {

class AttackCoin {
  public:
    static constexpr int combo_coin_init = 2;
    static constexpr int combo_coin_increase = 1;

    /// Coins for a weapon hit on a part with `tag`; 0 when the tag pays nothing.
    static int getCoinsByTag(std::string_view tag);
    /// Coins for a combo of `combo` hits (at least 2).
    static int getComboCoins(int combo) { return combo_coin_init + (combo - 2) * combo_coin_increase; }
    /// The table in insertion order.
    static const std::vector<std::pair<std::string, int>>& coins();
};

} // namespace flail
