// DrawList batching: a state change closes the piece, everything else appends; finish() compares
// the frame with the last one drawn and sends it to the device only when it differs.
#include "engine/render/draw_list.h"

#include "engine/render/texture_atlas.h"

#include <cstring>
#include <type_traits>

namespace flail {

// Frames are compared byte for byte, so a vertex must have no padding of unknown contents.
static_assert(sizeof(RenderVertex) == 4 * sizeof(float) + 4 && std::is_trivially_copyable_v<RenderVertex>);

// Empties the lists but keeps their storage for reuse; begin() sets the validity, size and
// background itself.
void DrawList::Frame::clear() {
    pieces.clear();
    vertices.clear();
    indices.clear();
}

bool DrawList::Frame::sameAs(const Frame& o) const {
    // An invalid frame equals nothing, which is how forgetLastFrame() forces a draw. Matching
    // counts here also keep the loop and memcmp below inside both frames' buffers.
    if (!valid || !o.valid || width != o.width || height != o.height || !(background == o.background) ||
        pieces.size() != o.pieces.size() || vertices.size() != o.vertices.size() ||
        indices.size() != o.indices.size())
        return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece &a = pieces[i], &b = o.pieces[i];
        // Textures are compared by id and version, never through the pointer, which may be stale
        // in the older frame. A changed version alone makes the frame differ.
        if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.clipped != b.clipped ||
            (a.clipped && !(a.clip == b.clip)) || a.firstVertex != b.firstVertex ||
            a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
            return false;
    }
    // (An empty vector's data() may be null, which memcmp must not be given.)
    return (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(RenderVertex)) == 0) &&
           (indices.empty() ||
            std::memcmp(indices.data(), o.indices.data(), indices.size() * sizeof(int)) == 0);
}

void DrawList::begin(RenderDevice* device, int screenHeight) {
    device_ = device;
    screenHeight_ = static_cast<float>(screenHeight);
    texture_ = nullptr;
    clip_.reset();
    plainFromTexture_ = device && device->drawsPlainFromTexture();
    white_.reset();
    origin_ = {};
    frame_.clear();
    frame_.valid = device != nullptr;
    frame_.background = Color::black();
    frame_.width = device ? device->outputWidth() : 0;
    frame_.height = device ? device->outputHeight() : 0;
    pieceVertex_ = pieceIndex_ = 0;
    submitted_ = 0;
}

void DrawList::setScreen(Vec2 deviceTopLeft, int screenHeight) {
    // Closes the open piece under the old placement. Its vertices already carry the old corner, as
    // vertex() adds it on entry.
    flush();
    origin_ = deviceTopLeft;
    screenHeight_ = static_cast<float>(screenHeight);
}

void DrawList::setState(const Texture* texture, std::optional<ClipRect> clip) {
    // Moved to device pixels first, because clip_ is stored that way and the comparisons below
    // need like with like.
    if (clip) {
        clip->x += static_cast<int>(origin_.x);
        clip->y += static_cast<int>(origin_.y);
    }
    // Plain colour joins the open textured piece by pointing each vertex at the page's white
    // texel. If the texture has none, white_ stays empty and a separate untextured piece is
    // started below.
    if (!texture && plainFromTexture_ && texture_ && clip == clip_) {
        if ((white_ = TextureAtlas::shared().whiteTexel(*texture_))) return;
    }
    // Cleared before the early return: textured geometry resuming on the same page would otherwise
    // keep sampling the white texel.
    white_.reset();
    if (texture == texture_ && clip == clip_) return;
    flush();
    texture_ = texture;
    clip_ = clip;
}

int DrawList::vertex(Vec2 screen, Color32 color, Vec2 uv) {
    RenderVertex v;
    v.x = origin_.x + screen.x;
    // Flips y up into the device's y down: with corner y 175 and screen height 450, y 0 lands at
    // 625 and y 450 at 175.
    v.y = origin_.y + screenHeight_ - screen.y;
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
    v.a = color.a;
    if (white_) uv = *white_;
    v.u = uv.x;
    v.v = 1.0f - uv.y;
    frame_.vertices.push_back(v);
    // The vertex is already in the list, so its own index is one less than the next.
    return vertexBase() - 1;
}

void DrawList::triangle(int a, int b, int c) {
    frame_.indices.push_back(a);
    frame_.indices.push_back(b);
    frame_.indices.push_back(c);
}

void DrawList::quad(const Vec2 corners[4], Color32 color, const Vec2 uvs[4]) {
    int base = vertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i)
        vertex(corners[i], color, uvs[i]);
    // Both triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
    // indices.
    triangle(base, base + 1, base + 2);
    triangle(base, base + 2, base + 3);
}

void DrawList::flush() {
    const int vertices = static_cast<int>(frame_.vertices.size()) - pieceVertex_;
    const int indices = static_cast<int>(frame_.indices.size()) - pieceIndex_;
    // Also runs with no device, cutting the lists back so that nothing piles up.
    if (!device_ || indices <= 0) {
        // Vertices without triangles draw nothing: dropped, as the device would.
        frame_.vertices.resize(static_cast<size_t>(pieceVertex_));
        frame_.indices.resize(static_cast<size_t>(pieceIndex_));
        return;
    }
    Piece p{texture_,
            texture_ ? texture_->id() : 0,
            texture_ ? texture_->version() : 0,
            clip_.has_value(),
            clip_.value_or(ClipRect{}),
            pieceVertex_,
            vertices,
            pieceIndex_,
            indices};
    frame_.pieces.push_back(p);
    // The next piece starts where this one ends, which restarts vertexBase() at 0.
    pieceVertex_ = static_cast<int>(frame_.vertices.size());
    pieceIndex_ = static_cast<int>(frame_.indices.size());
}

bool DrawList::finish(bool redraw) {
    flush();
    submitted_ = 0;
    drawn_ = false;
    if (!device_) return false;
    // Returning here leaves last_ as the frame on screen, so later frames are still compared with
    // what was really drawn. The unused frame_ is emptied by the next begin().
    if (!redraw && frame_.sameAs(last_)) return false;
    device_->beginFrame(frame_.background);
    for (const Piece& p : frame_.pieces) {
        const ClipRect* clip = p.clipped ? &p.clip : nullptr;
        // Indices count from the piece's first vertex, so the vertex pointer is shifted to match:
        // in a piece starting at vertex 4, index 0 means vertex 4 of the frame.
        device_->drawTriangles(p.texture, clip, frame_.vertices.data() + p.firstVertex, p.vertexCount,
                               frame_.indices.data() + p.firstIndex, p.indexCount);
        ++submitted_;
    }
    std::swap(frame_, last_); // keeps both buffers' storage for the frames to come
    drawn_ = true;
    return true;
}

void DrawList::present() {
    // Ends the device's frame only if finish() began one; clearing the flag keeps a second call
    // from ending it twice.
    if (device_ && drawn_) device_->endFrame();
    drawn_ = false;
}

} // namespace flail
