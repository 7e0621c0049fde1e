// Resource lookup and caches.
#include "engine/scene/resources.h"
#include "engine/base/background.h"

#include "engine/base/log.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

namespace flail {
namespace {
// Objects of a pooled template waiting, inactive, to be placed again. Refs: a scene load frees
// them like any other object, and a dead one is simply skipped.
struct Pool {
    std::vector<Ref<GameObject>> free;
    Resources::TemplateReset reset;
};

// Typed resources by kind and path, looked up by a path's view: a cached load builds no string.
using TypedKey = std::pair<std::type_index, std::string>;
using TypedView = std::pair<std::type_index, std::string_view>;
struct TypedLess {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct Store {
    // Until the program says otherwise: the usual search, without an explicit folder.
    std::string assetsDir = [] {
        auto found = AssetFolder::find("");
        return found ? found->dir.string() : std::string("assets");
    }();
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders;
    std::map<TypedKey, std::shared_ptr<void>, TypedLess> typed;
    // Makes running on workers; collected (and cached) on the main thread.
    std::map<TypedKey, std::future<std::shared_ptr<void>>, TypedLess> pending;
    std::map<std::string, Pool, std::less<>> pools;
    // Without threads: the frame each background make was first asked for in.
    std::map<TypedKey, int, TypedLess> askedAt;
};
Store& store() {
    static Store s;
    return s;
}

bool safeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p)
        if (part == "..") return false;
    return path.find(':') == std::string_view::npos;
}
} // namespace

void Resources::setAssetsDir(std::string dir) {
    store().assetsDir = std::move(dir);
    store().texts.clear();
}
const std::string& Resources::assetsDir() {
    return store().assetsDir;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    Store& s = store();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    if (!safeRelative(path)) {
        Log::error("text resource '" + std::string(path) + "' refused: not a path inside the assets folder");
        return std::nullopt;
    }
    for (const char* ext : {"", ".txt", ".json"}) {
        std::filesystem::path file = std::filesystem::path(s.assetsDir) / (std::string(path) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue; // a FIFO or a device would block
        if (auto size = std::filesystem::file_size(file, ec); !ec && size > MAX_TEXT_BYTES) {
            Log::error("text resource '" + std::string(path) + "' refused: " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(MAX_TEXT_BYTES) + " allowed");
            return std::nullopt;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream buf;
        buf << in.rdbuf();
        auto [it, _] = s.texts.emplace(std::string(path), buf.str());
        return it->second;
    }
    Log::warning("text resource '" + std::string(path) + "' not found in " + s.assetsDir);
    return std::nullopt;
}

void Resources::registerTemplate(std::string path, TemplateBuilder build) {
    // Objects the old builder made are not handed out for the new one.
    if (auto p = store().pools.find(path); p != store().pools.end()) p->second.free.clear();
    store().templates[std::move(path)] = std::move(build);
}

bool Resources::hasTemplate(std::string_view path) {
    return store().templates.find(path) != store().templates.end();
}

void Resources::setPooled(std::string_view path, TemplateReset reset) {
    auto& pools = store().pools;
    auto it = pools.find(path);
    if (it == pools.end()) {
        it = pools.emplace(std::string(path), Pool{}).first;
        it->second.free.reserve(64);
    }
    it->second.reset = std::move(reset);
}

void Resources::release(GameObject* object) {
    if (!object || object->destroyPending()) return;
    auto* pool = static_cast<Pool*>(object->pool);
    Engine* e = Engine::current();
    if (!e) return;
    if (!pool || object->transform.parent()) {
        e->destroy(object);
        return;
    }
    for (const Ref<GameObject>& waiting : pool->free)
        if (waiting.get() == object) return; // already back
    e->park(object);
    pool->free.push_back(object);
}

void Resources::release(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        release(object);
        return;
    }
    // Pooled or not is decided when it is due: a builder's components may ask before the copy
    // knows its pool.
    if (Engine* e = Engine::current()) e->releaseLater(object, delay);
}

namespace {
// A fresh copy from the template's builder, told which pool it belongs to.
GameObject* build(std::string_view path, void* pool) {
    auto it = store().templates.find(path);
    if (it == store().templates.end()) {
        Log::error("no template at '" + std::string(path) + "'");
        return nullptr;
    }
    GameObject* go = it->second();
    if (!go) {
        Log::error("template '" + std::string(path) + "' built nothing");
        return nullptr;
    }
    go->pool = pool;
    return go;
}
} // namespace

void Resources::prewarm(std::string_view path, int count) {
    auto p = store().pools.find(path);
    Engine* e = Engine::current();
    if (p == store().pools.end() || !e) return;
    for (int have = pooledCount(path); have < count; ++have) {
        GameObject* go = build(path, &p->second);
        if (!go) return;
        e->park(go);
        p->second.free.push_back(go);
    }
}

int Resources::pooledCount(std::string_view path) {
    auto p = store().pools.find(path);
    if (p == store().pools.end()) return 0;
    int n = 0;
    for (const Ref<GameObject>& r : p->second.free)
        if (r) ++n;
    return n;
}

GameObject* Resources::instantiate(std::string_view path, Vec3 position, float degrees, GameObject* parent) {
    Pool* pool = nullptr;
    if (auto p = store().pools.find(path); p != store().pools.end()) pool = &p->second;
    if (pool && !parent) {
        while (!pool->free.empty()) {
            GameObject* go = pool->free.back().get();
            pool->free.pop_back();
            if (!go || go->destroyPending() || go->activeSelf()) continue;
            if (pool->reset) {
                if (!pool->reset(go)) {
                    if (Engine* e = Engine::current()) e->destroy(go);
                    continue;
                }
                if (Engine* e = Engine::current()) e->rewind(go);
            }
            ++go->poolUse;
            go->transform.setPosition(position);
            go->transform.setRotation(degrees);
            go->setActive(true); // its effects start over in onEnable
            return go;
        }
    }
    GameObject* go = build(path, pool);
    if (!go) return nullptr;
    if (parent) go->transform.setParent(parent, false);
    go->transform.setPosition(position);
    go->transform.setRotation(degrees);
    return go;
}

void Resources::setLoader(std::type_index type, Loader loader) {
    store().loaders[type] = std::move(loader);
}

std::shared_ptr<void> Resources::loadAny(std::type_index type, std::string_view path) {
    Store& s = store();
    if (auto it = s.typed.find(TypedView(type, path)); it != s.typed.end()) return it->second;
    auto key = std::make_pair(type, std::string(path));
    std::shared_ptr<void> made;
    if (auto it = s.pending.find(key); it != s.pending.end()) {
        made = it->second.get(); // already being made: wait for that rather than make it twice
        s.pending.erase(it);
    } else {
        auto lit = s.loaders.find(type);
        if (lit == s.loaders.end()) {
            Log::error("no loader for the kind of resource asked at '" + std::string(path) + "'");
            return nullptr;
        }
        made = lit->second(path);
    }
    if (!made) {
        Log::warning("resource '" + std::string(path) + "' not found");
        return nullptr;
    }
    s.typed.emplace(std::move(key), made);
    return made;
}

std::shared_ptr<void> Resources::loadAnyInBackground(std::type_index type, std::string_view path,
                                                     bool* failed) {
    if (failed) *failed = false;
    if (!Background::threads()) {
        // No worker (the page): the make happens on the calling thread, but only when asked again
        // two frames on, so the frame that asked (a scene's first, the game's first) is shown
        // first instead of waiting for it (a tune is 0.4 s of a slow phone's time).
        Store& s = store();
        if (auto it = s.typed.find(TypedView(type, path)); it != s.typed.end()) return it->second;
        auto [asked, fresh] = s.askedAt.emplace(TypedKey(type, path), Time::frameCount());
        if (fresh || Time::frameCount() < asked->second + 2) return nullptr;
        s.askedAt.erase(asked);
        std::shared_ptr<void> now = loadAny(type, path);
        if (failed) *failed = !now;
        return now;
    }
    Store& s = store();
    if (auto it = s.typed.find(TypedView(type, path)); it != s.typed.end()) return it->second;
    if (auto it = s.pending.find(TypedView(type, path)); it != s.pending.end()) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        std::shared_ptr<void> made = it->second.get();
        s.pending.erase(it);
        if (!made) {
            Log::warning("resource '" + std::string(path) + "' not found");
            if (failed) *failed = true;
            return nullptr;
        }
        s.typed.emplace(TypedKey(type, path), made);
        return made;
    }
    auto key = std::make_pair(type, std::string(path));
    auto lit = s.loaders.find(type);
    if (lit == s.loaders.end()) {
        Log::error("no loader for the kind of resource asked at '" + std::string(path) + "'");
        if (failed) *failed = true;
        return nullptr;
    }
    // The worker holds its own copy of the loader and the path: a cache cleared meanwhile
    // waits for it rather than pulling either away.
    s.pending.emplace(
        key, std::async(std::launch::async, [loader = lit->second, p = key.second] { return loader(p); }));
    return nullptr;
}

bool Resources::pendingAny(std::type_index type, std::string_view path) {
    if (store().askedAt.find(TypedView(type, path)) != store().askedAt.end()) return true;
    return store().pending.find(TypedView(type, path)) != store().pending.end();
}

void Resources::waitForBackground() {
    for (auto& [key, made] : store().pending)
        made.wait();
}

void Resources::clearCache() {
    store().pending.clear(); // each waits for its worker
    store().askedAt.clear();
    store().texts.clear();
    store().typed.clear();
}

Resources::Registrations Resources::registrations() {
    const Store& s = store();
    return {s.templates, s.loaders, s.assetsDir};
}

void Resources::restore(Registrations saved) {
    Store& s = store();
    s.templates = std::move(saved.templates);
    for (auto& [path, pool] : s.pools)
        pool.free.clear();
    s.loaders = std::move(saved.loaders);
    s.assetsDir = std::move(saved.assetsDir);
    clearCache();
}

} // namespace flail
