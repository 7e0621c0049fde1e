// SdlRenderDevice: the one drawing path, over SDL_Renderer. In a window it draws straight to the
// screen; only a frame asked for with keepNextFrame (a screenshot's) goes into a target texture
// that is then copied to the window, so that frame can be read back after it was shown. Switching
// render targets costs a framebuffer check every frame in WebGL, so no other frame does.
// Offscreen it draws with the software renderer into an RGBA surface (no display needed).
#pragma once

#include "engine/backend/offscreen_device.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace flail {

class SdlRenderDevice final : public OffscreenDevice {
  public:
    /// A device for `window` (accelerated when available). nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Window* window, bool vsync);
    /// A device drawing into a new width x height RGBA surface. nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> offscreen(int width, int height);
    ~SdlRenderDevice() override;

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void beginFrame(Color background) override;
    void drawTriangles(const Texture* texture, const ClipRect* clip, const RenderVertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override;
    void endFrame() override;
    void keepNextFrame() override { keepNext_ = true; }
    bool drawsPlainFromTexture() const override { return window_ && !software_; }
    bool readPixels(PixelImage& out) override;
    const RenderStats& stats() const override { return stats_; }

    bool savePng(const std::string& path) override;
    /// The drawable size right now (a window may have been resized since the last frame).
    void currentOutputSize(int& width, int& height) const;
    /// A finished frame can be read back (offscreen: any; a window: a kept one, the last drawn).
    bool hasFrame() const override { return hasFrame_; }
    /// Offscreen only: a new surface of this size (the next frame draws into it).
    bool resizeOffscreen(int width, int height) override;

  private:
    SdlRenderDevice() = default;
    SDL_Texture* deviceTexture(const Texture& texture);
    void purgeReleased();
    void applyClip(const ClipRect* clip);
    bool ensureTarget();

    struct Entry {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    /// A device-resident texture (an atlas page): made clear, then sent the regions it waits with.
    SDL_Texture* residentTexture(const Texture& texture, Entry& e);
    bool createTexture(const Texture& texture, Entry& e);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // offscreen
    SDL_Texture* target_ = nullptr;  // window: the kept frame
    bool keepNext_ = false;          // window: the next frame goes into target_
    bool keeping_ = false;           // window: this frame does
    int width_ = 0, height_ = 0;
    std::unordered_map<uint64_t, Entry> textures_;
    RenderStats stats_;
    bool clipOn_ = false;
    ClipRect clip_;
    bool hasFrame_ = false;
    bool software_ = false; // SDL's software rasteriser: see software_triangles.h
    std::vector<RenderVertex> splitVertices_;
    std::vector<int> splitIndices_;
};

} // namespace flail
