// The combat vocabulary shared by fighters, hit detection and spawners: part and fighter tags,
// effect template paths and material paths.
#pragma once

namespace flail {

struct Constants {
    struct Tag {
        static constexpr const char* TAG_HEAD = "head";
        static constexpr const char* TAG_BODY = "body";
        static constexpr const char* TAG_BODY_ATTACK = "bodyAttack";
        static constexpr const char* TAG_WEAPON_BODY = "weaponBody";
        static constexpr const char* TAG_WEAPON_ATTACK = "weaponAttack";
        static constexpr const char* TAG_BODY_WEAPON_ATTACK = "bodyWeaponAttack";
        static constexpr const char* TAG_PLAYER_1 = "Player1";
        static constexpr const char* TAG_PLAYER_2 = "Player2";
        static constexpr const char* TAG_AI = "AI";
        static constexpr const char* TAG_BOUNDER = "Bounder";
    };
    struct Prefabs {
        static constexpr const char* PREFAB_BLOOD = "Prefabs/blood";
        static constexpr const char* PREFAB_BLOOD_NO = "Prefabs/blood_no";
        static constexpr const char* PREFAB_ADD_COIN = "Prefabs/add_coin";
        static constexpr const char* PREFAB_HEAD_KICK = "Prefabs/headKick";
        static constexpr const char* PREFAB_BODY_KICK = "Prefabs/bodyKick";
    };
    struct Material {
        /// The hit flash of a struck part.
        static constexpr const char* MATERIAL_COLOR_RED = "Material/ColorRed";
        /// Recolouring of a second fighter of the same character (spawners).
        static constexpr const char* MATERIAL_COLOR_CHANGE1 = "Material/ColorChange1";
        static constexpr const char* MATERIAL_COLOR_CHANGE2 = "Material/ColorChange2";
    };
};

} // namespace flail
