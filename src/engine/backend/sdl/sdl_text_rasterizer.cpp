// Font loading and text rasterisation with SDL_ttf.
#include "engine/backend/sdl/sdl_text_rasterizer.h"

#include "engine/backend/offscreen_device.h"

#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace flail {
namespace {
// Turns a text request into an RGBA image through SDL_ttf. The constructor starts the library and
// settles the regular and bold paths; font() then opens faces on demand and keeps them by size and
// weight, and both rasterize() and lineHeight() go through it. If the library or a face can't be
// had, font() gives nullptr: rasterize() then returns false and lineHeight() falls back to the
// pixel size, so layout still gets a number.
constexpr const char* DEFAULT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DEFAULT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t MAX_OPEN_FONTS = 24;

// "X.ttf" -> "X-Bold.ttf" when that file exists, otherwise the regular face.
std::string boldSibling(const std::string& regular) {
    std::filesystem::path p(regular);
    // "/a/Sans.ttf" gives "/a/Sans-Bold.ttf": same folder, same extension.
    std::filesystem::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    std::error_code ec;
    // The error_code overload keeps a failing lookup from throwing; it then counts as "no bold
    // file".
    return std::filesystem::exists(bold, ec) ? bold.string() : regular;
}
} // namespace

SdlTextRasterizer::SdlTextRasterizer(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        Log::error(std::string("cannot start the font library; texts stay empty: ") + TTF_GetError());
        return;
    }
    // Set only after TTF_Init succeeded, so the destructor pairs TTF_Quit with it and font()
    // refuses to open anything without it.
    ttfReady_ = true;
    const char* env = std::getenv("FLAIL_FONT");
    if (!fontPath.empty()) {
        regularPath_ = fontPath;
        boldPath_ = boldSibling(fontPath);
    } else if (env && *env) {
        regularPath_ = env;
        boldPath_ = boldSibling(env);
    } else {
        regularPath_ = DEFAULT_REGULAR;
        boldPath_ = DEFAULT_BOLD;
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(int pixelSize, bool bold) {
    if (!ttfReady_) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The whole cache is closed at once, so a TTF_Font* from an earlier font() call must not be
    // held across another one.
    if (fonts_.size() >= MAX_OPEN_FONTS) { // sizes follow the screen scale; old ones are rarely needed again
        for (auto& [k, f] : fonts_)
            TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    // A bold face that won't open is replaced by the regular one and cached under the bold key, so
    // the failed open isn't tried again for each text.
    if (!f && bold) f = TTF_OpenFont(regularPath_.c_str(), pixelSize);
    if (!f) {
        // Failed opens are not cached and will be retried, so the flag keeps the log to one line.
        if (!reportedMissing_)
            Log::error("cannot open font '" + regularPath_ + "'; texts stay empty: " + TTF_GetError());
        reportedMissing_ = true;
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

int SdlTextRasterizer::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

bool SdlTextRasterizer::rasterize(const TextRequest& request, PixelImage& out) {
    // Cleared first, so each false return leaves an empty image.
    out = {};
    if (request.text.empty() || request.pixelSize <= 0) return false;
    TTF_Font* f = font(request.pixelSize, request.bold);
    if (!f) return false;
    ++count_;
    int align = request.align == TextAlignX::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : request.align == TextAlignX::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(f, align);
    SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 still breaks at '\n'.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        f, request.text.c_str(), white, static_cast<Uint32>(request.wrapWidth > 0 ? request.wrapWidth : 0));
    if (!s) {
        Log::warning(std::string("text could not be rasterised: ") + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the output
    // rows are tightly packed.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4],
                    static_cast<const unsigned char*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

std::unique_ptr<TextRasterizer> makeTextRasterizer(const std::string& fontPath) {
    return std::make_unique<SdlTextRasterizer>(fontPath);
}

} // namespace flail
