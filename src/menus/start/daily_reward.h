// DailyReward: the day entries of the daily reward panel. Each entry has an image child "Icon"
// and two text children "Day" and "Amount"; entries after the current day are recoloured with
// `color` (dimmed), and the days already collected carry a tick.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace flail {

class GameObject;

class DailyReward : public Component {
  public:
    static constexpr const char* ICON = "Icon";
    static constexpr const char* DAY = "Day";
    static constexpr const char* AMOUNT = "Amount";
    static constexpr const char* TICK = "Tick";

    std::vector<GameObject*> daily;     // in day order
    Color color{0.6f, 0.64f, 0.74f, 1}; // dimmed, and still readable on the card
    /// The face of the entry of the day being offered (the entry's own image), to stand out.
    Color todayColor{0.22f, 0.3f, 0.58f, 1};

    /// Recolours the entries at positions greater than `dailyCount`; the others keep their colours.
    void setDailyCount(int dailyCount);
    /// Shows the tick (child "Tick") on the first `collected` entries and hides it on the rest;
    /// the entry right after them, the day on offer, gets `todayColor`.
    void markCollected(int collected);
};

} // namespace flail
