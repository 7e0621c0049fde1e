// ShelfPacker: places rectangles in a fixed-size page and takes them back. The page is cut into
// horizontal shelves stacked from the top; a shelf is as tall as the first rectangle that opened
// it (rounded up, so images of nearly the same height share it) and is split along its width
// into used and free runs. A freed rectangle joins its free neighbours, and a shelf left empty
// at the top of the stack gives its rows back. No pixels here: the atlas copies those.
#pragma once

#include <optional>
#include <vector>

namespace flail {

class ShelfPacker {
  public:
    /// Where a rectangle went (x, y from the page's top-left), and its shelf.
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
        int shelf = 0;
    };

    ShelfPacker(int width, int height);

    /// A place for a `width` x `height` rectangle; none when the page has no room for it.
    std::optional<Slot> allocate(int width, int height);
    /// Gives a slot from allocate() back (once).
    void release(const Slot& slot);

    bool empty() const { return usedArea_ == 0; }
    /// Texels inside allocated slots.
    long usedArea() const { return usedArea_; }
    /// Rows from the top that shelves take.
    int usedHeight() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Run {
        int x = 0, width = 0;
        bool used = false;
    };
    struct Shelf {
        int y = 0, height = 0;
        std::vector<Run> runs; // left to right, covering the page's width
        bool empty() const { return runs.size() == 1 && !runs.front().used; }
    };
    static int shelfHeightFor(int height);
    std::optional<Slot> place(int shelfIndex, int width, int height);

    int width_, height_;
    int top_ = 0;
    long usedArea_ = 0;
    std::vector<Shelf> shelves_; // top to bottom
};

} // namespace flail
