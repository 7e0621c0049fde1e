// Shelf packing: best-fitting shelf first, a new shelf next, any shelf with room last.
#include "engine/render/shelf_packer.h"

#include "engine/base/misuse.h"

#include <algorithm>

namespace flail {

// A negative size becomes 0, giving a page on which allocate() refuses every request.
ShelfPacker::ShelfPacker(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

// Rounds up to a multiple of 4, 8 or 16, coarser for taller rectangles: 13 gives 16, 17 gives 24,
// 65 gives 80.
int ShelfPacker::shelfHeightFor(int height) {
    int step = height <= 16 ? 4 : (height <= 64 ? 8 : 16);
    return (height + step - 1) / step * step;
}

// Takes the leftmost free run that is wide enough. Height is not checked here: allocate() must
// pick a shelf tall enough first.
std::optional<ShelfPacker::Slot> ShelfPacker::place(int shelfIndex, int width, int height) {
    Shelf& shelf = shelves_[static_cast<size_t>(shelfIndex)];
    for (size_t i = 0; i < shelf.runs.size(); ++i) {
        Run& run = shelf.runs[i];
        if (run.used || run.width < width) continue;
        // Read out before run.width is overwritten; the insert below may also move the runs and
        // leave `run` dangling.
        const int x = run.x, rest = run.width - width;
        run.width = width;
        run.used = true;
        // An exact fit leaves no remainder, so no zero-width run is stored.
        if (rest > 0)
            shelf.runs.insert(shelf.runs.begin() + static_cast<long>(i) + 1, Run{x + width, rest, false});
        // Counts the rectangle's own height, not the shelf's; release() subtracts the same product
        // from the slot.
        usedArea_ += static_cast<long>(width) * height;
        return Slot{x, shelf.y, width, height, shelfIndex};
    }
    return std::nullopt;
}

std::optional<ShelfPacker::Slot> ShelfPacker::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    auto hasRoom = [&](const Shelf& s) {
        return s.height >= height && std::any_of(s.runs.begin(), s.runs.end(),
                                                 [&](const Run& r) { return !r.used && r.width >= width; });
    };
    // A shelf not much taller than the rectangle, the closest in height first.
    const int wanted = shelfHeightFor(height), tallest = wanted + wanted / 2;
    int best = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& s = shelves_[i];
        // A height of 20 wants 24 and accepts shelves up to 36 here. A shelf of 40 is passed over,
        // but the last loop may still use it.
        if (s.height > tallest || !hasRoom(s)) continue;
        if (best < 0 || s.height < shelves_[static_cast<size_t>(best)].height) best = static_cast<int>(i);
    }
    if (best >= 0) return place(best, width, height);
    // Tests the unrounded height, so the last shelf may be cut to the rows left: with 14 rows
    // left, a height of 13 wants 16 and gets 14.
    if (top_ + height <= height_) {
        shelves_.push_back(Shelf{top_, std::min(wanted, height_ - top_), {Run{0, width_, false}}});
        top_ += shelves_.back().height;
        return place(static_cast<int>(shelves_.size()) - 1, width, height);
    }
    // The page is stacked full: any shelf with room, wasting rows rather than failing.
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& s = shelves_[i];
        if (!hasRoom(s)) continue;
        if (best < 0 || s.height < shelves_[static_cast<size_t>(best)].height) best = static_cast<int>(i);
    }
    if (best >= 0) return place(best, width, height);
    return std::nullopt;
}

void ShelfPacker::release(const Slot& slot) {
    bool known = slot.shelf >= 0 && static_cast<size_t>(slot.shelf) < shelves_.size();
    auto* runs = known ? &shelves_[static_cast<size_t>(slot.shelf)].runs : nullptr;
    auto it =
        runs ? std::find_if(runs->begin(), runs->end(),
                            [&](const Run& r) { return r.used && r.x == slot.x && r.width == slot.width; })
             : std::vector<Run>::iterator{};
    FLAIL_EXPECT(runs && it != runs->end(), "ShelfPacker::release given a slot it does not hold");
    // An unknown slot changes neither the runs nor the used area.
    if (!runs || it == runs->end()) return;
    it->used = false;
    usedArea_ -= static_cast<long>(slot.width) * slot.height;
    if (auto next = it + 1; next != runs->end() && !next->used) {
        it->width += next->width;
        // erase() returns the run after the erased one, so stepping back lands on the freed run
        // again, with a valid iterator.
        it = runs->erase(next) - 1;
    }
    if (it != runs->begin()) {
        // With both neighbours merged, no two free runs touch, and a shelf with nothing on it
        // collapses to the single free run that Shelf::empty() looks for.
        if (auto prev = it - 1; !prev->used) {
            prev->width += it->width;
            runs->erase(it);
        }
    }
    // Only shelves at the end of the list are dropped, since slots hold shelf indices and removing
    // one from the middle would renumber the rest. An empty shelf in the middle stays, at its
    // height, until those after it are empty too.
    while (!shelves_.empty() && shelves_.back().empty()) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

} // namespace flail
