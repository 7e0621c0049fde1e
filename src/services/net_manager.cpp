// The text downloader over Web: the request runs on Web's worker, the routine waits per frame.
#include "services/net_manager.h"

#include "engine/base/log.h"
#include "engine/base/text_util.h"
#include "engine/platform/web.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <memory>

namespace flail {
namespace {
// A Ref, so an instance destroyed with its object reads as null and Instance() makes a new one.
Ref<NetManager>& live() {
    static Ref<NetManager> instance;
    return instance;
}
} // namespace

NetManager* NetManager::Instance() {
    if (NetManager* n = live().get()) return n;
    if (!Engine::current()) {
        Log::error("NetManager used without a running engine");
        return nullptr;
    }
    GameObject* go = GameObject::create(OBJECT_NAME);
    dontDestroyOnLoad(go);
    live() = go->addComponent<NetManager>();
    return live().get();
}

void NetManager::onDestroy() {
    // Only the registered instance empties the slot; destroying another NetManager leaves the live
    // one in place.
    if (live().get() == this) live() = nullptr;
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
Routine NetManager::loadUrl(std::string url, Finish finish) {
    std::shared_ptr<WebRequest> request = Web::get(url);
    while (!request->isDone())
        co_await nextFrame(); // one look per frame; the worker fetches
    if (!request->error().empty()) {
        Log::error("net: download of '" + printableForLog(url, 160) +
                   "' failed: " + printableForLog(request->error(), 160));
        // An empty std::function throws when called, so a caller that wants no reply may pass
        // none.
        if (finish) finish(std::nullopt);
        co_return;
    }
    if (finish) finish(request->text());
}

void NetManager::load(const std::string& url, Finish finish) {
    // Without an engine no routine starts and finish is not called.
    if (NetManager* n = Instance()) n->startRoutine(loadUrl(url, std::move(finish)));
}

} // namespace flail
