// PageView: turns a horizontal scroll view into pages. The player drags the content freely; on
// release the view glides to a page chosen from where the drag ended and how fast it was, never
// more than one page from the current one. Code can jump or glide to a page by index. Positions
// are the scroll view's normalised horizontal position (0 left end, 1 right end). Every change of
// the current page is announced through OnPageChanged.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/signal.h"

#include <vector>

namespace flail {

class PageView : public Component, public IBeginDragHandler, public IEndDragHandler {
  public:
    /// The scroll view on the same object, taken at creation.
    Ref<ScrollRect> rect;
    /// Normalised position the glide moves to.
    float targethorizontal = 0;
    bool isDrag = false;
    /// Normalised position of each page, filled at creation.
    std::vector<float> posList;
    int currentPageIndex = -1;
    /// Announces the new current page index.
    Signal<int> OnPageChanged;
    bool stopMove = true;
    /// Glide speed: a glide completes after 1 / smooting seconds of game time.
    float smooting = 1;
    /// Flick amplification.
    float sensitivity = 20;
    /// Seconds into the current glide.
    float startTime = 0;
    float startDragHorizontal = 0;
    /// Real time (seconds since start, unscaled) when the drag began.
    float dragStartTime = 0;

    /// Jumps to page `index` at once; out of range: a warning and no change.
    void pageTo(int index);
    /// Glides to page `index`; out of range: a warning and no change.
    void smoothPageTo(int index);
    void pageToNext() { pageTo(currentPageIndex + 1); }
    void pageToPrev() { pageTo(currentPageIndex - 1); }
    /// Makes `index` current and tells the listeners, unless it already is.
    void SetPageIndex(int index);

    void onBeginDrag(PointerEventData& eventData) override;
    void onEndDrag(PointerEventData& eventData) override;

  protected:
    void awake() override;
    void update() override;

  private:
    float position() const;
    void setPosition(float value);
    bool inRange(int index, const char* operation) const;
};

} // namespace flail
