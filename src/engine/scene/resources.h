// Resources: what the game loads by path. Text resources come from the assets folder; templates
// are builders registered under a path that make a fresh object tree; other kinds (sprites,
// materials, clips) register a loader and are cached per path. A missing path gives none and a log line.
#pragma once

#include "engine/base/math.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace flail {

class GameObject;

class Resources {
  public:
    using TemplateBuilder = std::function<GameObject*()>;

    using Loader = std::function<std::shared_ptr<void>(std::string_view)>;

    /// The folder text resources are read from. By default the one AssetFolder::find("") gives
    /// ("assets" in the working folder when none is found); the program may set another.
    static void setAssetsDir(std::string dir);
    static const std::string& assetsDir();

    /// Largest text resource read (the shipped ones are a few KB).
    static constexpr uintmax_t MAX_TEXT_BYTES = 16u << 20;
    /// A text resource: "levels" reads assets/levels, assets/levels.txt or assets/levels.json,
    /// first found regular file. Cached. Paths that leave the assets folder, and files over
    /// MAX_TEXT_BYTES, are refused.
    static std::optional<std::string> loadText(std::string_view path);

    /// Registers the builder of the template at `path` (static init or any time).
    static void registerTemplate(std::string path, TemplateBuilder build);
    static bool hasTemplate(std::string_view path);
    /// A fresh copy of the template at `path`, placed at `position` turned by `degrees`; nullptr
    /// and an error line when no template has that path. The copy may be moved, scaled and have
    /// components toggled before its first physics step.
    static GameObject* instantiate(std::string_view path, Vec3 position = {}, float degrees = 0,
                                   GameObject* parent = nullptr);

    /// Puts a parked copy of a template back into the state its builder made it in (the caller
    /// then places it like a fresh copy); false when it cannot, and the copy is destroyed instead.
    using TemplateReset = std::function<bool(GameObject*)>;

    /// Makes the template at `path` pooled: objects handed back with release() wait inactive and
    /// instantiate places one of them again (reactivated, so onEnable runs) before building anew.
    /// For objects made many times a fight. Objects under a parent are never pooled. With a
    /// `reset`, a copy placed again is first reset by it and its components start() once more
    /// (awake ran when it was built); without one it only goes through onDisable / onEnable.
    static void setPooled(std::string_view path, TemplateReset reset = nullptr);
    /// Hands a pooled template's object back to its pool at once: deactivated, its delayed calls
    /// and pending destructions dropped. Any other object is destroyed at the end of the frame.
    static void release(GameObject* object);
    /// The same after `delay` seconds of game time (a copy that went back and was placed again
    /// before then is not touched).
    static void release(GameObject* object, float delay);
    /// Builds copies of the pooled template at `path` until `count` wait in its pool (parked at
    /// once, their start() still to come), so that the first uses in a scene build nothing.
    static void prewarm(std::string_view path, int count);
    /// Copies waiting in the pool of `path` (for tests and benchmarks).
    static int pooledCount(std::string_view path);

    /// Registers how resources of type T are made from a path; load<T> caches the result.
    template <class T>
    static void registerLoader(std::function<std::shared_ptr<T>(std::string_view)> loader) {
        setLoader(typeid(T), [loader = std::move(loader)](std::string_view p) -> std::shared_ptr<void> {
            return loader(p);
        });
    }
    /// The resource of type T at `path`, or nullptr (logged) when none can be made.
    template <class T> static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadAny(typeid(T), path));
    }
    /// The resource of type T at `path` if it is made; otherwise starts making it on a worker
    /// thread (so its loader must be safe to run off the main thread) and gives nullptr until a
    /// later call finds it done and cached, the way load<T> would have. For what takes too long
    /// to make inside a frame. Main thread. `*failed` (if given) says a finished make gave
    /// none (logged once); asking again then retries. Without threads (the browser) it loads on the main
    /// thread when asked again two frames later.
    template <class T>
    static std::shared_ptr<T> loadInBackground(std::string_view path, bool* failed = nullptr) {
        return std::static_pointer_cast<T>(loadAnyInBackground(typeid(T), path, failed));
    }
    /// Waits for every background make still running (the program, before it shuts down).
    static void waitForBackground();
    /// Forgets cached texts and typed resources (templates stay registered); background makes
    /// still running are waited for and dropped.
    static void clearCache();

    /// What is registered: templates, loaders and the assets folder. Whoever replaces some for a
    /// while (a test's stand-ins) saves them first and restores them after; caches are cleared.
    struct Registrations {
        std::map<std::string, TemplateBuilder, std::less<>> templates;
        std::map<std::type_index, Loader> loaders;
        std::string assetsDir;
    };
    static Registrations registrations();
    static void restore(Registrations saved);

  private:
    static void setLoader(std::type_index type, Loader loader);
    static std::shared_ptr<void> loadAny(std::type_index type, std::string_view path);
    static std::shared_ptr<void> loadAnyInBackground(std::type_index type, std::string_view path,
                                                     bool* failed);
    static bool pendingAny(std::type_index type, std::string_view path);
};

struct RegisterTemplate {
    RegisterTemplate(const char* path, GameObject* (*build)()) { Resources::registerTemplate(path, build); }
};

} // namespace flail
