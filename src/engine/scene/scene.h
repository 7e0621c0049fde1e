// Scenes: named builders that lay out a scene's objects and wire their components (what an
// editor would hold). Each scene file registers itself with a static RegisterScene.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class SceneRegistry {
  public:
    using Builder = std::function<void()>;
    /// Registers (or replaces) the builder of scene `name`. Any time, usually at static init.
    static void add(std::string name, Builder build);
    static bool has(std::string_view name);
    /// The builder, or nullptr for an unknown name.
    static const Builder* find(std::string_view name);
    static std::vector<std::string> names();

    /// Called with the scene's name after each builder has run (in the loading frame, before any
    /// component starts): the place to make ahead what the scene's frames would otherwise make.
    using AfterBuild = void (*)(std::string_view scene);
    /// Adds a call made after every scene build, in the order added. Usually at static init.
    static void addAfterBuild(AfterBuild call);
    /// The engine, once a scene is built.
    static void afterBuild(std::string_view scene);
};

struct RegisterScene {
    RegisterScene(const char* name, void (*build)()) { SceneRegistry::add(name, build); }
};

} // namespace flail
