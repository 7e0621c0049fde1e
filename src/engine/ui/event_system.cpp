// Pointer event routing: press, drag threshold, drag, release and click, enter and exit.
#include "engine/ui/event_system.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace flail {
namespace {
// Matches each pointer event to the record of its finger, finds the graphic under it and calls
// handlers on the objects at or above that graphic. process() lays out the canvases once, then
// feeds the events to handle(), which makes a record on Down, updates it on Move and drops it on
// Up. Within that, raycast() picks the hit object, handlerOf() climbs to the object that wants an
// event and execute() calls its components.
EventSystem* g_current = nullptr;

// Calls `fn` on every live handler of type H on `go`; true if there was one.
template <class H, class F> bool execute(GameObject* go, F&& fn) {
    if (!go || go->destroyPending()) return false;
    // The component pointers are copied first because a handler may add or remove components on
    // this object, which would upset a loop over the live list.
    std::vector<Component*> comps;
    for (const auto& c : go->components())
        comps.push_back(c.get());
    // Ids are read while every component still exists; later the id is checked before the pointer
    // is touched, so a component deleted by an earlier handler is never dereferenced.
    std::vector<ObjectId> ids;
    for (Component* c : comps)
        ids.push_back(c->id());
    bool any = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!ObjectRegistry::alive(ids[i])) continue; // removed by an earlier handler
        Component* c = comps[i];
        auto* h = dynamic_cast<H*>(c);
        // Checked just before each call, so a handler that disables a sibling component also keeps
        // the event from it.
        if (!h || !c->isActiveAndEnabled() || c->destroyPending()) continue;
        any = true;
        fn(*h);
    }
    return any;
}

// Uses the same test as execute() without calling anything, so disabled components and those
// waiting for destruction do not make an object a target.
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

// Smallest axis-aligned box around the points. It reads points[0] to start, so count must be at
// least 1.
Rect boxOf(const Vec2* points, int count) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// Overlap of two boxes. {0,0,100,50} and {80,20,100,100} give {80,20,20,30}; boxes that do not
// meet would give a negative size, which is raised to 0 so callers can test for emptiness.
Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// Two opposite corners of each box are enough for the bounds. Any gap between them is covered too:
// {0,0,10,10} and {20,0,10,10} give {0,0,30,10}.
Rect united(const Rect& a, const Rect& b) {
    const Vec2 corners[4] = {
        {a.x, a.y}, {a.x + a.width, a.y + a.height}, {b.x, b.y}, {b.x + b.width, b.y + b.height}};
    return boxOf(corners, 4);
}

} // namespace

EventSystem::EventSystem() {
    if (g_current) Log::warning("a second EventSystem was made; the newest one handles events");
    g_current = this;
}

// Clears the pointer only if it is still this instance, so destroying an older system leaves the
// newest one current.
EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

// A screen of 3840x2160 has scale 2, so the default 10 reference pixels become 20 screen pixels.
float EventSystem::dragThresholdPixels() const {
    return pixelDragThreshold * Canvas::scaleFor(Screen::width(), Screen::height());
}

GameObject* EventSystem::raycast(const Engine& engine, Vec2 screenPoint) {
    UiRenderer::collect(engine, items_);
    // Items come in draw order, so walking backwards meets the top-most graphic first, and the
    // first accepted hit wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->clipped && !it->clip.contains(screenPoint)) continue;
        it->graphic->updateGeometry(); // hit filters read the current mesh
        if (it->graphic->raycast(screenPoint, nullptr)) return it->graphic->gameObject();
    }
    return nullptr;
}

std::vector<TouchTarget> EventSystem::touchTargets(const Engine& engine) {
    UiRenderer::layout(engine);
    UiRenderer::collect(engine, items_);
    std::vector<TouchTarget> out;
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const UiDrawItem& item : items_) {
        Graphic* g = item.graphic;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        // A press handler is preferred to a click handler, even one further up, in the same order
        // as handle() picks the pressed object.
        GameObject* target = handlerOf<IPointerDownHandler>(g->gameObject());
        if (!target) target = handlerOf<IPointerClickHandler>(g->gameObject());
        RectTransform* rt = g->rectTransform();
        Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!target || !canvas) continue;
        Vec2 corners[4];
        rt->getCanvasCorners(corners);
        for (Vec2& c : corners)
            c = canvas->canvasToScreen(c);
        Rect box = intersection(boxOf(corners, 4), screen);
        if (item.clipped) box = intersection(box, item.clip);
        if (box.width <= 0 || box.height <= 0) continue;
        // Several graphics can lead to one object, such as a button's image and its label. Their
        // boxes merge into one entry, which keeps the place of the first.
        auto it =
            std::find_if(out.begin(), out.end(), [&](const TouchTarget& t) { return t.object == target; });
        if (it == out.end())
            out.push_back({target, box});
        else
            it->screen = united(it->screen, box);
    }
    return out;
}

// Layout must come before the events, since hit tests read element rectangles. handle() does not
// lay out by itself.
void EventSystem::process(const Engine& engine) {
    UiRenderer::layout(engine);
    for (const PointerEvent& e : Input::pointerEvents())
        handle(engine, e);
}

void EventSystem::updateHover(PointerEventData& data, GameObject* hit) {
    GameObject* target = hit ? handlerOf<IPointerEnterHandler>(hit) : nullptr;
    GameObject* old = data.pointerEnter.get();
    // Moving between graphics that share one enter handler sends nothing.
    if (old == target) return;
    // Exit the old object unless the new one is inside it; enter the new one.
    bool oldContainsNew = false;
    // Climbs from the new object to see whether the old one is an ancestor. Going from a panel to
    // a button inside it sends no exit to the panel; going back exits the button and enters the
    // panel again.
    for (GameObject* g = target; g && old; g = g->transform.parent())
        if (g == old) oldContainsNew = true;
    if (old && !oldContainsNew) execute<IPointerExitHandler>(old, [&](auto& h) { h.onPointerExit(data); });
    // Set between the two calls: exit handlers still see the old object in pointerEnter, enter
    // handlers see the new one.
    data.pointerEnter = target;
    if (target) execute<IPointerEnterHandler>(target, [&](auto& h) { h.onPointerEnter(data); });
}

void EventSystem::handle(const Engine& engine, const PointerEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerEventData& p) { return p.pointerId == e.pointerId; });
    if (e.phase == PointerPhase::Down) {
        if (it != pointers_.end()) { // a lost release: finish the old press cleanly first
            release(*it);
            pointers_.erase(it);
        }
        PointerEventData data;
        data.pointerId = e.pointerId;
        data.position = data.pressPosition = e.position;
        data.eligibleForClick = true;
        GameObject* hit = raycast(engine, e.position);
        data.pointerCurrentRaycast = hit;
        updateHover(data, hit);
        GameObject* pressed = nullptr;
        // Bubbles up until one object takes the press; its ancestors are not called. During these
        // calls pointerPress is still unset.
        for (GameObject* g = hit; g && !pressed; g = g->transform.parent())
            if (execute<IPointerDownHandler>(g, [&](auto& h) { h.onPointerDown(data); })) pressed = g;
        // An object that handles only clicks must still be recorded as pressed, or the release
        // would find nothing to match.
        if (!pressed && hit) pressed = handlerOf<IPointerClickHandler>(hit);
        data.pointerPress = pressed;
        data.rawPointerPress = hit;
        // Looked up apart from the press, so a button can hold the press while a parent receives
        // the drag.
        GameObject* drag = hit ? handlerOf<IDragHandler>(hit) : nullptr;
        data.pointerDrag = drag;
        if (drag)
            execute<IInitializePotentialDragHandler>(drag,
                                                     [&](auto& h) { h.onInitializePotentialDrag(data); });
        // Stored only after the handlers ran, so the record keeps what they changed in it, such as
        // useDragThreshold. Appending keeps the longest-held finger at the front for pointer().
        pointers_.push_back(data);
        return;
    }
    // A move or release without a recorded press is ignored.
    if (it == pointers_.end()) return;
    // Handlers never deliver pointer events themselves, so the list holds still meanwhile.
    PointerEventData& data = *it;
    // Must be taken before position is overwritten.
    data.delta = e.position - data.position;
    data.position = e.position;
    GameObject* hit = raycast(engine, e.position);
    data.pointerCurrentRaycast = hit;

    if (e.phase == PointerPhase::Move) {
        updateHover(data, hit);
        if (GameObject* drag = data.pointerDrag.get()) {
            // The distance is measured from the press point, not the last event, so slow movement
            // adds up: with a threshold of 10, moves to 4, 8 and 12 pixels away begin the drag at
            // 12.
            if (!data.dragging &&
                (!data.useDragThreshold ||
                 Vec2::distance(data.pressPosition, data.position) >= dragThresholdPixels())) {
                execute<IBeginDragHandler>(drag, [&](auto& h) { h.onBeginDrag(data); });
                data.dragging = true;
                data.eligibleForClick = false; // a drag is never a click
            }
            if (data.dragging) {
                // The pressed object gets its up event now and is forgotten, so the release sends
                // it neither a second up nor a click. When press and drag are the same object it
                // keeps the press until release.
                if (GameObject* press = data.pointerPress.get(); press && press != drag) {
                    execute<IPointerUpHandler>(press, [&](auto& h) { h.onPointerUp(data); });
                    data.pointerPress = nullptr;
                    data.rawPointerPress = nullptr;
                }
                // Read again because the handlers called above may have changed it.
                if ((drag = data.pointerDrag.get()))
                    execute<IDragHandler>(drag, [&](auto& h) { h.onDrag(data); });
            }
        }
        return;
    }

    // Up.
    GameObject* press = data.pointerPress.get();
    if (press) execute<IPointerUpHandler>(press, [&](auto& h) { h.onPointerUp(data); });
    GameObject* clickTarget = hit ? handlerOf<IPointerClickHandler>(hit) : nullptr;
    // The release order is up, click, end drag. The click needs the release to resolve to the same
    // object that was pressed and no drag to have begun.
    if (press && press == clickTarget && data.eligibleForClick)
        execute<IPointerClickHandler>(press, [&](auto& h) { h.onPointerClick(data); });
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        execute<IEndDragHandler>(drag, [&](auto& h) { h.onEndDrag(data); });
    // release() must precede the erase, which invalidates data.
    release(data);
    pointers_.erase(it);
}

// Clears the press and drag, then sends the exit event. Up, click and end drag are not sent from
// here; the Up path delivers them beforehand.
void EventSystem::release(PointerEventData& data) {
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    updateHover(data, nullptr); // a lifted finger is over nothing
}

} // namespace flail
