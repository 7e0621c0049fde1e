// PageView: page positions, the drag-end page choice and the eased glide.
#include "kit/widgets/page_view.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace flail {

// Works out where each page sits, then lets update move the scroll view toward targethorizontal. A
// drag holds the glide back through isDrag; its end picks a page, sets the target and restarts the
// glide, much as smoothPageTo does, while pageTo writes the position directly. Listeners hear of a
// new page when it is chosen, not when the glide arrives.
void PageView::awake() {
    rect = getComponent<ScrollRect>();
    // onEndDrag reads the first entry without a check, so the list must not be empty.
    posList = {0};
    ScrollRect* scroll = rect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    auto* own = getComponent<RectTransform>();
    if (!scroll || !content || !own) {
        Log::error("PageView on '" + gameObject()->name +
                   "' needs a scroll view with content; it stays on one page");
        posList.push_back(1);
        currentPageIndex = 0;
        return;
    }
    float wc = content->rect().width, wv = own->rect().width;
    int children = content->gameObject()->transform.childCount();
    // Only the inner pages are worked out here; the ends are exactly 0 and 1. With a view of 800
    // and content of 3200 holding four children, page 1 sits at 800 / 2400 = 0.333 and page 2 at
    // 0.667.
    for (int i = 1; i < children - 1; ++i) {
        if (wc - wv > 0)
            posList.push_back(wv * static_cast<float>(i) / (wc - wv));
        else
            posList.push_back(static_cast<float>(i) /
                              static_cast<float>(children - 1)); // content no wider than the view
    }
    if (children > 2 && !(wc - wv > 0))
        Log::warning("PageView on '" + gameObject()->name +
                     "': content is no wider than the view; pages spaced evenly");
    posList.push_back(1);
    currentPageIndex = 0; // no notification: the owner sets up the first page itself
}

float PageView::position() const {
    ScrollRect* s = rect.get();
    return s ? s->horizontalNormalizedPosition() : 0;
}

void PageView::setPosition(float value) {
    if (ScrollRect* s = rect.get()) s->setHorizontalNormalizedPosition(value);
}

bool PageView::inRange(int index, const char* operation) const {
    if (index >= 0 && index < static_cast<int>(posList.size())) return true;
    Log::warning(std::string("PageView.") + operation + ": page " + std::to_string(index) +
                 " is out of range (0.." + std::to_string(static_cast<int>(posList.size()) - 1) +
                 "); staying on page " + std::to_string(currentPageIndex));
    return false;
}

void PageView::pageTo(int index) {
    if (!inRange(index, "pageTo")) return;
    setPosition(posList[static_cast<std::size_t>(index)]);
    // The target moves too, or a glide still running would pull the view back to its old page.
    targethorizontal = posList[static_cast<std::size_t>(index)];
    SetPageIndex(index);
}

void PageView::smoothPageTo(int index) {
    if (!inRange(index, "smoothPageTo")) return;
    stopMove = false;
    startTime = 0;
    targethorizontal = posList[static_cast<std::size_t>(index)];
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged.hasListeners()) OnPageChanged.invoke(index);
}

void PageView::onBeginDrag(PointerEventData&) {
    isDrag = true;
    startDragHorizontal = position();
    dragStartTime = Time::realtimeSinceStartup();
}

void PageView::onEndDrag(PointerEventData&) {
    float dt = Time::realtimeSinceStartup() - dragStartTime;
    float p = position();
    float d = p - startDragHorizontal;
    // A quick flick travels further than a slow drag: the extra grows with d^2 / dt.
    float t = dt > 0 ? p + d * std::fabs(sensitivity * d / dt) : p;
    // With sensitivity 20, a drag from 0.3 to 0.4 in 1 second aims at 0.6; in 0.2 seconds it aims
    // at 1.4, which is cut to 1.
    t = clampf(t, 0, 1);
    int nearest = 0;
    float best = std::fabs(posList[0] - t);
    for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
        float dist = std::fabs(posList[static_cast<std::size_t>(i)] - t);
        // The strict comparison gives a tie to the lower page.
        if (dist < best) {
            best = dist;
            nearest = i;
        }
    }
    int c = currentPageIndex;
    // From page 0 a nearest page of 3 gives 1, and from page 3 a nearest page of 0 gives 2. The
    // result lies between the current and the nearest page, so it is a valid index while the
    // current one is.
    int page = nearest - c >= 2 ? c + 1 : (c - nearest < 2 ? nearest : c - 1);
    SetPageIndex(page);
    targethorizontal = posList[static_cast<std::size_t>(page)];
    isDrag = false;
    startTime = 0;
    stopMove = false;
}

void PageView::update() {
    if (isDrag || stopMove) return;
    startTime += Time::deltaTime();
    float k = startTime * smooting;
    float p = position();
    // Each frame covers the share k of the distance still left, so the steps depend on the frame
    // rate, but once k reaches 1 the view lands on the target.
    setPosition(p + (targethorizontal - p) * clampf(k, 0, 1));
    if (k >= 1) stopMove = true;
}

} // namespace flail
