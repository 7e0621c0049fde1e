// SDL_Renderer drawing: textures uploaded on first use (later only the part that changed) and
// kept until their Texture dies, triangles through SDL_RenderGeometryRaw straight from the draw
// list's vertices.
#include "engine/backend/sdl/sdl_render_device.h"

#include "engine/backend/backend.h"
#include "engine/backend/sdl/software_triangles.h"

#include "engine/base/log.h"
#include "engine/render/color32.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

namespace flail {

// Draws triangle lists through an SDL_Renderer, either on a window or on a memory surface. A frame
// runs from beginFrame through drawTriangles calls to endFrame; drawTriangles sets the clip, finds
// or uploads the texture, and hands the vertices to SDL. textures_ caches SDL textures by Texture
// id with the version last uploaded, and belongs to the current renderer. A window frame can be
// read back only if keepNextFrame was asked for before it began, since it is then drawn into
// target_ and copied to the window.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window, bool vsync) {
    auto d = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice());
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->window_ = window;
    d->renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    // The second try drops the demand for acceleration, so a machine or driver with only the
    // software renderer still gets a device.
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!d->renderer_) {
        Log::error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0) {
        Log::info(std::string("renderer: ") + info.name);
        // drawTriangles splits textured triangles only for the software renderer, so this flag
        // decides whether that work is done.
        d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(d->renderer_, &d->width_, &d->height_);
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::offscreen(int width, int height) {
    auto d = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice());
    if (!d->resizeOffscreen(width, height)) return nullptr;
    return d;
}

bool SdlRenderDevice::resizeOffscreen(int width, int height) {
    // A window sets its own size, which beginFrame picks up, so only a surface device can be
    // resized here.
    if (window_) return false;
    // Sizes below 1 are raised to 1, so a request for 0 x -5 makes a 1 x 1 surface.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // The new surface and renderer are made before the old ones are touched, so a failed resize
    // leaves the device drawing at its former size.
    if (!renderer) {
        Log::error(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the renderer that made them, so they go before it does. The emptied cache
    // makes each one upload again at its next use.
    for (auto& [id, e] : textures_)
        SDL_DestroyTexture(e.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    software_ = true;
    width_ = width;
    height_ = height;
    // The new renderer starts with no clip and its surface holds no finished frame, so both
    // records are reset to match.
    clipOn_ = false;
    hasFrame_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go before their renderer, and the renderer before the surface it draws into.
    for (auto& [id, e] : textures_)
        SDL_DestroyTexture(e.texture);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderDevice::ensureTarget() {
    // The target is kept from one kept frame to the next and remade only when the output size has
    // changed.
    int w = 0, h = 0;
    if (target_) SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    if (target_ && w == width_ && h == height_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        Log::error(std::string("cannot create the frame texture; no screenshot of this frame: ") +
                   SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderDevice::purgeReleased() {
    // Texture collects the ids of textures that have died, and each frame start drops their SDL
    // copies. Ids this device never uploaded are skipped.
    for (uint64_t id : Texture::takeReleased()) {
        auto it = textures_.find(id);
        if (it == textures_.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

void SdlRenderDevice::beginFrame(Color background) {
    stats_ = {};
    purgeReleased();
    keeping_ = false;
    if (window_) {
        // This must be asked before the target is bound, because SDL would then report the
        // target's size instead of the window's.
        SDL_GetRendererOutputSize(renderer_, &width_, &height_); // the window may have been resized
        // The request is cleared as it is read, so it covers one frame. If the target cannot be
        // made, the frame is drawn straight to the window and cannot be read back.
        if (std::exchange(keepNext_, false) && ensureTarget()) {
            SDL_SetRenderTarget(renderer_, target_);
            ++stats_.sdlRenderCalls;
            keeping_ = stats_.offscreenTarget = true;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // clipOn_ mirrors the renderer's state. applyClip trusts it when skipping calls, so the two
    // must change together.
    clipOn_ = false;
    Color32 c = Color32::from(background);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    stats_.sdlRenderCalls += 3;
    ++stats_.drawCalls;
}

// A static RGBA texture the size of `texture`, blended and linearly scaled, into `e`; false (the
// entry dropped, one error line) when SDL cannot make it.
bool SdlRenderDevice::createTexture(const Texture& texture, Entry& e) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  texture.width(), texture.height());
    if (!e.texture) {
        Log::error(std::string("cannot create a texture: ") + SDL_GetError());
        // This erases the map entry that e refers to, so callers must return at once without
        // touching e again. The next draw with this texture starts over with a new entry.
        textures_.erase(texture.id());
        return false;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return true;
}

// Brings up to date a texture whose pixels arrive as pending regions rather than as one full
// image. A new SDL texture is cleared first, then the regions newer than the entry's version are
// uploaded in order.
SDL_Texture* SdlRenderDevice::residentTexture(const Texture& texture, Entry& e) {
    if (!e.texture) {
        if (!createTexture(texture, e)) return nullptr;
        // Clear in bands: a page-sized buffer of zeros would cost as much as the copy it replaces.
        const int band =
            std::max(1, std::min(texture.height(), (1 << 20) / std::max(1, texture.width() * 4)));
        // A band holds about 1 MiB: at 2048 texels wide a row takes 8192 bytes, so a band is 128
        // rows and a 2048-row page takes 16 uploads from this one buffer. The clearing is needed
        // because a new SDL texture has undefined contents and the regions may not cover it all.
        std::vector<uint8_t> zeros(static_cast<size_t>(texture.width()) * static_cast<size_t>(band) * 4);
        for (int y = 0; y < texture.height(); y += band) {
            SDL_Rect r{0, y, texture.width(), std::min(band, texture.height() - y)};
            SDL_UpdateTexture(e.texture, &r, zeros.data(), texture.width() * 4);
        }
        // Version 0 makes every pending region with a higher version count as not yet sent.
        e.version = 0;
    }
    for (const Texture::Region& region : texture.pendingRegions()) {
        // Regions stay pending for offscreen devices, so those already uploaded to this texture
        // are passed over by version.
        if (region.version <= e.version) continue;
        SDL_Rect r{region.area.x, region.area.y, region.area.width, region.area.height};
        SDL_UpdateTexture(e.texture, &r, region.rgba.data(), region.area.width * 4);
        ++stats_.textureUploads;
    }
    e.version = texture.version();
    // A window's renderer lives as long as the window: the page is its alone from now on. The
    // offscreen renderer is made anew on a resize, and headless drawing comes and goes with the
    // pictures taken, so its pages keep their regions to be sent again.
    if (window_) texture.sent(e.version);
    return e.texture;
}

// Returns the SDL texture for a Texture, uploading as little as it can: nothing when the version
// matches, the changed rectangle when the size is the same and the change is known, and the whole
// image otherwise. Null means there is nothing to draw with, either because the texture is empty
// or because SDL could not make one.
SDL_Texture* SdlRenderDevice::deviceTexture(const Texture& texture) {
    if (texture.empty()) return nullptr;
    // A first use inserts an entry with no SDL texture, which the checks below treat as needing
    // creation.
    Entry& e = textures_[texture.id()];
    if (e.texture && e.version == texture.version()) return e.texture;
    if (texture.isDeviceResident()) return residentTexture(texture, e);
    int w = 0, h = 0;
    if (e.texture) SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    if (e.texture && w == texture.width() && h == texture.height()) {
        // An atlas page that gained an image: send the rows and columns that changed.
        if (std::optional<TexelRect> changed = texture.changedSince(e.version)) {
            if (changed->width > 0 && changed->height > 0) {
                SDL_Rect r{changed->x, changed->y, changed->width, changed->height};
                // Byte offset of the rectangle's first texel in the full image: on a page 1024
                // wide, x 10 and y 2 give (2 * 1024 + 10) * 4 = 8232. The upload's pitch is the
                // full page row, so SDL steps over the texels outside the rectangle.
                const size_t at = (static_cast<size_t>(changed->y) * static_cast<size_t>(w) +
                                   static_cast<size_t>(changed->x)) *
                                  4;
                SDL_UpdateTexture(e.texture, &r, texture.pixels().data() + at, w * 4);
                ++stats_.textureUploads;
            }
            // The version advances even when the changed area is empty, so the next draw takes the
            // early return.
            e.version = texture.version();
            return e.texture;
        }
    }
    // When the size matches but changedSince has no answer, the SDL texture is kept and just
    // refilled in full.
    if (!e.texture || w != texture.width() || h != texture.height()) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (!createTexture(texture, e)) return nullptr;
    }
    SDL_UpdateTexture(e.texture, nullptr, texture.pixels().data(), texture.width() * 4);
    e.version = texture.version();
    ++stats_.textureUploads;
    return e.texture;
}

// Sets the renderer's clip only when it differs from the one in force, so runs of draws with the
// same clip cost one SDL call. A null clip means the whole output.
void SdlRenderDevice::applyClip(const ClipRect* clip) {
    if (!clip) {
        if (!clipOn_) return;
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    } else {
        if (clipOn_ && clip_ == *clip) return;
        SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
        clipOn_ = true;
        clip_ = *clip;
    }
    ++stats_.sdlRenderCalls;
}

void SdlRenderDevice::drawTriangles(const Texture* texture, const ClipRect* clip, const RenderVertex* v,
                                    int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (clip && (clip->width <= 0 || clip->height <= 0)) return; // clipped away entirely
    applyClip(clip);
    SDL_Texture* tex = texture ? deviceTexture(*texture) : nullptr;
    // A textured draw whose texture is unavailable is skipped, since passing null to SDL would
    // paint the triangles in plain vertex colours.
    if (texture && !tex) return;
    // Untextured triangles and other renderers use the caller's arrays as they are. When the split
    // reports true, its output replaces both arrays; the buffers are members, so they stay valid
    // through the SDL call and are reused by later draws.
    if (tex && software_ &&
        splitForSoftwareRaster(v, vertexCount, indices, indexCount, texture->width(), texture->height(),
                               width_, height_, splitVertices_, splitIndices_)) {
        v = splitVertices_.data();
        vertexCount = static_cast<int>(splitVertices_.size());
        indices = splitIndices_.data();
        indexCount = static_cast<int>(splitIndices_.size());
    }
    // SDL takes separate position, colour and texture coordinate arrays. Pointing each at its
    // field in the first vertex, with the vertex size as stride, lets it read them in place.
    // RenderVertex must therefore keep each group's values adjacent and in SDL's order.
    const auto* base = reinterpret_cast<const unsigned char*>(v);
    constexpr int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(renderer_, tex, reinterpret_cast<const float*>(base + offsetof(RenderVertex, x)),
                          stride, reinterpret_cast<const SDL_Color*>(base + offsetof(RenderVertex, r)),
                          stride, reinterpret_cast<const float*>(base + offsetof(RenderVertex, u)), stride,
                          vertexCount, indices, indexCount, static_cast<int>(sizeof(int)));
    ++stats_.sdlRenderCalls;
    ++stats_.drawCalls;
    // Counts what is really submitted, so triangles added by the software split are included.
    stats_.triangles += indexCount / 3;
}

void SdlRenderDevice::endFrame() {
    if (!window_) {
        // A surface keeps its pixels after the frame, so it can be read without a copy or a
        // present.
        hasFrame_ = true;
        return;
    }
    hasFrame_ = keeping_; // a frame drawn straight to the screen cannot be read back once shown
    if (keeping_) {
        // Drawing goes back to the window before the copy, since the target cannot be both source
        // and destination. The clip is cleared so the copy fills the whole window.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        stats_.sdlRenderCalls += 3;
    }
    SDL_RenderPresent(renderer_);
    ++stats_.sdlRenderCalls;
}

bool SdlRenderDevice::readPixels(PixelImage& out) {
    // Until a readable frame has ended, out is left untouched.
    if (!hasFrame_) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (surface_) {
        // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
        // while out.rgba is tightly packed.
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4],
                        static_cast<const unsigned char*>(surface_->pixels) +
                            static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch),
                        static_cast<size_t>(width_) * 4);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        return true;
    }
    if (!target_ || !window_) return false;
    // SDL reads from whichever target is bound, so the kept frame is bound for the read. The
    // window is bound again before the result is checked, so a failure does not leave later
    // drawing aimed at the texture.
    SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

// width_ and height_ date from the last beginFrame. For a window the renderer is asked again, so a
// resize since then shows up before the next frame starts.
void SdlRenderDevice::currentOutputSize(int& width, int& height) const {
    width = width_;
    height = height_;
    if (!window_) return;
    // Between frames no target is bound, so this is the window's own size.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

bool SdlRenderDevice::savePng(const std::string& path) {
    PixelImage img;
    // Fails without writing a file when there is no readable frame, such as a window frame that
    // was not kept.
    if (!readPixels(img)) return false;
    return platform::writePng(img, path);
}

bool platform::writePng(const PixelImage& img, const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The browser build has no PNG writer (SDL_image is not built for it); the page's own
    // screenshot is the browser's.
    (void)img;
    Log::error("PNG files are not written in the browser build ('" + path + "')");
    return false;
#else
    // SDL only reads the pixels; the surface does not outlive this call.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height, 32,
                                           img.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The surface borrows img's buffer, so img.rgba must hold width * height * 4 bytes, tightly
    // packed as readPixels leaves them.
    if (!s) {
        Log::error(std::string("cannot wrap the image for saving: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    // Frees only the wrapper; the pixels remain with img. It comes before the result check so both
    // outcomes release it.
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::error("cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
#endif
}

// Hands the surface device out through the OffscreenDevice interface, so callers need no SDL
// types; nullptr when the surface or its renderer cannot be made.
std::unique_ptr<OffscreenDevice> makeOffscreenDevice(int width, int height) {
    return SdlRenderDevice::offscreen(width, height);
}

} // namespace flail
