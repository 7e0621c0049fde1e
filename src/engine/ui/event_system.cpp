// Pointer event routing: press, drag threshold, drag, release and click, enter and exit.
#include "engine/ui/event_system.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace flail {
namespace {
EventSystem* g_current = nullptr;

// Calls `fn` on every live handler of type H on `go`; true if there was one.
template <class H, class F> bool execute(GameObject* go, F&& fn) {
    if (!go || go->destroyPending()) return false;
    std::vector<Component*> comps;
    for (const auto& c : go->components())
        comps.push_back(c.get());
    std::vector<ObjectId> ids;
    for (Component* c : comps)
        ids.push_back(c->id());
    bool any = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!ObjectRegistry::alive(ids[i])) continue; // removed by an earlier handler
        Component* c = comps[i];
        auto* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled() || c->destroyPending()) continue;
        any = true;
        fn(*h);
    }
    return any;
}

template <class H> bool hasHandler(GameObject* go) {
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->destroyPending()) return true;
    return false;
}

/// The object at or above `go` that handles H, or nullptr.
template <class H> GameObject* handlerOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform.parent())
        if (hasHandler<H>(g)) return g;
    return nullptr;
}

} // namespace

EventSystem::EventSystem() {
    if (g_current) Log::warning("a second EventSystem was made; the newest one handles events");
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

float EventSystem::dragThresholdPixels() const {
    return pixelDragThreshold * Canvas::scaleFor(Screen::width(), Screen::height());
}

GameObject* EventSystem::raycast(const Engine& engine, Vec2 screenPoint) {
    UiRenderer::collect(engine, items_);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->clipped && !it->clip.contains(screenPoint)) continue;
        it->graphic->updateGeometry(); // hit filters read the current mesh
        if (it->graphic->raycast(screenPoint, nullptr)) return it->graphic->gameObject();
    }
    return nullptr;
}

void EventSystem::process(const Engine& engine) {
    UiRenderer::layout(engine);
    for (const PointerEvent& e : Input::pointerEvents())
        handle(engine, e);
}

void EventSystem::updateHover(GameObject* hit) {
    GameObject* target = hit ? handlerOf<IPointerEnterHandler>(hit) : nullptr;
    GameObject* old = data_.pointerEnter.get();
    if (old == target) return;
    // Exit the old object unless the new one is inside it; enter the new one.
    bool oldContainsNew = false;
    for (GameObject* g = target; g && old; g = g->transform.parent())
        if (g == old) oldContainsNew = true;
    if (old && !oldContainsNew) execute<IPointerExitHandler>(old, [&](auto& h) { h.onPointerExit(data_); });
    data_.pointerEnter = target;
    if (target) execute<IPointerEnterHandler>(target, [&](auto& h) { h.onPointerEnter(data_); });
}

void EventSystem::handle(const Engine& engine, const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) {
        if (active_) release(); // a lost release: finish the old press cleanly first
        data_ = PointerEventData{};
        active_ = true;
        data_.pointerId = e.pointerId;
        data_.position = data_.pressPosition = e.position;
        data_.eligibleForClick = true;
        GameObject* hit = raycast(engine, e.position);
        data_.pointerCurrentRaycast = hit;
        updateHover(hit);
        GameObject* pressed = nullptr;
        for (GameObject* g = hit; g && !pressed; g = g->transform.parent())
            if (execute<IPointerDownHandler>(g, [&](auto& h) { h.onPointerDown(data_); })) pressed = g;
        if (!pressed && hit) pressed = handlerOf<IPointerClickHandler>(hit);
        data_.pointerPress = pressed;
        data_.rawPointerPress = hit;
        GameObject* drag = hit ? handlerOf<IDragHandler>(hit) : nullptr;
        data_.pointerDrag = drag;
        if (drag)
            execute<IInitializePotentialDragHandler>(drag,
                                                     [&](auto& h) { h.onInitializePotentialDrag(data_); });
        return;
    }
    if (!active_) return;
    data_.delta = e.position - data_.position;
    data_.position = e.position;
    GameObject* hit = raycast(engine, e.position);
    data_.pointerCurrentRaycast = hit;

    if (e.phase == PointerPhase::Move) {
        updateHover(hit);
        GameObject* drag = data_.pointerDrag.get();
        if (!drag) return;
        if (!data_.dragging &&
            (!data_.useDragThreshold ||
             Vec2::distance(data_.pressPosition, data_.position) >= dragThresholdPixels())) {
            execute<IBeginDragHandler>(drag, [&](auto& h) { h.onBeginDrag(data_); });
            data_.dragging = true;
            data_.eligibleForClick = false; // a drag is never a click
        }
        if (!data_.dragging) return;
        if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
            execute<IPointerUpHandler>(press, [&](auto& h) { h.onPointerUp(data_); });
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
        if ((drag = data_.pointerDrag.get())) execute<IDragHandler>(drag, [&](auto& h) { h.onDrag(data_); });
        return;
    }

    // Up.
    GameObject* press = data_.pointerPress.get();
    if (press) execute<IPointerUpHandler>(press, [&](auto& h) { h.onPointerUp(data_); });
    GameObject* clickTarget = hit ? handlerOf<IPointerClickHandler>(hit) : nullptr;
    if (press && press == clickTarget && data_.eligibleForClick)
        execute<IPointerClickHandler>(press, [&](auto& h) { h.onPointerClick(data_); });
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        execute<IEndDragHandler>(drag, [&](auto& h) { h.onEndDrag(data_); });
    release();
}

void EventSystem::release() {
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    updateHover(nullptr); // a lifted finger is over nothing
    active_ = false;
}

} // namespace flail
