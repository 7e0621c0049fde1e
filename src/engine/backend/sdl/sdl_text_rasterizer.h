// SdlTextRasterizer: glyphs through SDL_ttf (DejaVu Sans and its bold face by default), white on
// transparent so the drawing colour tints them. Works without a display.
#pragma once

#include "engine/render/render_device.h"

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace flail {

class SdlTextRasterizer final : public TextRasterizer {
  public:
    /// `fontPath` empty: $FLAIL_FONT, then the system's DejaVu Sans.
    explicit SdlTextRasterizer(const std::string& fontPath);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool rasterize(const TextRequest& request, PixelImage& out) override;
    int lineHeight(int pixelSize, bool bold) override;
    int rasterizeCount() const override { return count_; }

  private:
    TTF_Font* font(int pixelSize, bool bold);

    bool ttfReady_ = false;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool reportedMissing_ = false;
    int count_ = 0;
};

} // namespace flail
