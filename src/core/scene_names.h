// Scene: the names scenes are loaded by, shared by every screen that moves to another one.
#pragma once

namespace flail {

struct Scene {
    static constexpr const char* SCENE_HOME = "Start";
    static constexpr const char* SCENE_OPTIONS = "Options";
    static constexpr const char* SCENE_PREPARE_ONE = "PrepareOne";
    static constexpr const char* SCENE_LEVEL_SELECT = "LevelSelect";
    static constexpr const char* SCENE_CHARACTER_SELECT = "CharacterSelect";
    static constexpr const char* SCENE_BATTLE_ONE_ENDLESS = "OneEndless";
    static constexpr const char* SCENE_BATTLE_ONE_LEVEL_GAINT = "OneLevel_gaint";
};

} // namespace flail
