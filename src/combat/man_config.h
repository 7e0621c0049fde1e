// ManConfig: the tuning of one fighter in a level (the level file's per-fighter record; its
// member names are the file's keys).
#pragma once

#include "engine/base/json.h"
#include "engine/base/math.h"

namespace flail {

struct ManConfig {
    float dr = 0;   // damage rate: multiplier on damage the fighter receives
    float hp = 0;   // hit points at the start
    float bs = 0;   // body scale on the template's scale
    int mi = 0;     // character id (opponents)
    float ac = 95;  // attack chance, percent
    float wa = 10;  // weapon attack chance, percent
    float adc = 10; // weapon defence chance, percent
    Vec3 pos{};     // spawn position

    ManConfig() = default;
    ManConfig(float damageRate, float HPBase, float bodyScale, Vec3 position)
        : dr(damageRate), hp(HPBase), bs(bodyScale), pos(position) {}

    /// Sets the three chances of the record (no fighter changes).
    void setAttackProperty(float attackChance, float weaponAttackChance, float weaponDefendChance) {
        ac = attackChance;
        wa = weaponAttackChance;
        adc = weaponDefendChance;
    }

    static void describe(JsonFields<ManConfig>& f) {
        f.field("dr", &ManConfig::dr)
            .field("hp", &ManConfig::hp)
            .field("bs", &ManConfig::bs)
            .field("mi", &ManConfig::mi)
            .field("ac", &ManConfig::ac)
            .field("wa", &ManConfig::wa)
            .field("adc", &ManConfig::adc)
            .field("pos", &ManConfig::pos);
    }
};

} // namespace flail
