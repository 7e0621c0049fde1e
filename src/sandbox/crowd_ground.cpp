// The crowd's spawn grid and its free-ground test.
#include "sandbox/crowd_ground.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flail {

CrowdGround::CrowdGround(ArenaBounds arena, Rect footprint) : arena_(arena), footprint_(footprint) {}

Rect CrowdGround::half(int team) const {
    // Where the root may go so that the whole outline stays on the floor, on the team's side.
    float left = -arena_.halfWidth - footprint_.x,
          right = arena_.halfWidth - (footprint_.x + footprint_.width);
    float bottom = -arena_.halfHeight - footprint_.y;
    float top = arena_.halfHeight - (footprint_.y + footprint_.height);
    if (team == 0)
        right = std::min(right, -MIDDLE_GAP - (footprint_.x + footprint_.width));
    else
        left = std::max(left, MIDDLE_GAP - footprint_.x);
    // A floor too small for the outline still gives a point in its middle.
    if (right < left) left = right = (left + right) * 0.5f;
    if (top < bottom) bottom = top = (bottom + top) * 0.5f;
    return {left, bottom, right - left, top - bottom};
}

std::vector<Vec2> CrowdGround::spots(int team, int count) const {
    std::vector<Vec2> out;
    if (count <= 0) return out;
    Rect r = half(team);
    // The cells' shape follows the fighter's outline stretched to the room each one gets.
    float cellW = footprint_.width + ROOM, cellH = footprint_.height + ROOM;
    float areaW = r.width + cellW, areaH = r.height + cellH; // the centres' range plus one cell
    float n = static_cast<float>(count);
    int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(n * (areaW / cellW) / (areaH / cellH)))));
    cols = std::min(cols, count);
    int rows = (count + cols - 1) / cols;
    cols = (count + rows - 1) / rows; // as few columns as the rows allow
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int row = i / cols, col = i % cols;
        int inRow = std::min(cols, count - row * cols); // the last row may be short: spread it too
        float fx = (static_cast<float>(col) + 0.5f) / static_cast<float>(inRow);
        float fy = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        out.push_back({r.x + r.width * fx, r.y + r.height * (1 - fy)});
    }
    return out;
}

float CrowdGround::room(Vec2 at, const std::vector<Part>& parts, float enough) const {
    float least = std::numeric_limits<float>::max();
    float x0 = at.x + footprint_.x, y0 = at.y + footprint_.y;
    float x1 = x0 + footprint_.width, y1 = y0 + footprint_.height;
    for (const Part& p : parts) {
        // Distance from the part's centre to the outline's box (negative inside it), less its radius.
        float dx = std::max(x0 - p.centre.x, p.centre.x - x1);
        float dy = std::max(y0 - p.centre.y, p.centre.y - y1);
        float d = dx > 0 || dy > 0 ? std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) : std::max(dx, dy);
        least = std::min(least, d - p.radius);
        if (least < enough) return least;
    }
    return least;
}

bool CrowdGround::isFree(Vec2 at, const std::vector<Part>& parts) const {
    return room(at, parts, ROOM) >= ROOM;
}

bool CrowdGround::findFree(int team, const std::vector<Vec2>& preferred, const std::vector<Part>& parts,
                           Vec2& out) const {
    for (Vec2 p : preferred)
        if (isFree(p, parts)) {
            out = p;
            return true;
        }
    Rect r = half(team);
    constexpr float STEP = 0.5f;
    int nx = static_cast<int>(r.width / STEP) + 1, ny = static_cast<int>(r.height / STEP) + 1;
    float best = -std::numeric_limits<float>::max();
    Vec2 bestAt;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            Vec2 p{r.x + STEP * static_cast<float>(i), r.y + STEP * static_cast<float>(j)};
            float space = room(p, parts, best); // a point that cannot beat the best stops early
            if (space > best) {
                best = space;
                bestAt = p;
            }
        }
    if (best < ROOM) return false;
    out = bestAt;
    return true;
}

} // namespace flail
