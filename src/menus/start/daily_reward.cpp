// DailyReward: recolouring and ticks of the day entries.
#include "menus/start/daily_reward.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace flail {
namespace {
// Changes how the day entries look by finding their parts by name among each entry's direct
// children. Null entries and missing parts are skipped. Positions count from zero, so a count of
// collected days is also the position of the day on offer.
GameObject* child(GameObject* entry, const char* name) {
    for (GameObject* c : entry->transform.children())
        if (c->name == name) return c;
    return nullptr;
}
} // namespace

void DailyReward::setDailyCount(int dailyCount) {
    for (size_t i = 0; i < daily.size(); ++i) {
        // With a count of 2, entries 0, 1 and 2 keep their colours and entry 3 onward is dimmed.
        if (static_cast<int>(i) <= dailyCount || !daily[i]) continue;
        for (const char* part : {ICON, DAY, AMOUNT})
            if (GameObject* c = child(daily[i], part))
                if (auto* g = c->getComponent<Graphic>()) g->setColor(color);
    }
}

void DailyReward::markCollected(int collected) {
    for (size_t i = 0; i < daily.size(); ++i) {
        if (!daily[i]) continue;
        if (GameObject* tick = child(daily[i], TICK)) tick->setActive(static_cast<int>(i) < collected);
        if (static_cast<int>(i) == collected)
            if (auto* face = daily[i]->getComponent<Graphic>()) face->setColor(todayColor);
    }
}

} // namespace flail
