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
};

struct RegisterScene {
    RegisterScene(const char* name, void (*build)()) { SceneRegistry::add(name, build); }
};

} // namespace flail
