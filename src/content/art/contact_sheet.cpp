// Contact sheet layout: a grid of cells on a two-tone checker (so transparency shows), a thin
// frame per cell, and the eight fighter schemes as primary / secondary / skin swatches.
#include "content/art/contact_sheet.h"

#include "content/art/palette.h"
#include "engine/render/raster/shapes.h"

#include <algorithm>
#include <vector>

namespace flail {

// Gathers the named images, sizes a grid from them, paints the background and then draws the cells
// and the swatch strip from top to bottom. One cell width serves the whole grid, while each row is
// as tall as its tallest image. The rowH values first give the sheet's height and later move y0
// down, so both passes must use the same numbers or the swatches miss the space kept for them.
// With no names there are zero rows and just the swatch strip is left.
PixelBuffer ContactSheet::make(ArtLibrary& library, std::span<const std::string_view> names, int columns,
                               int padding) {
    columns = std::max(columns, 1);
    padding = std::max(padding, 0);
    // These pointers are held across later get() calls, so the library must not move earlier
    // images while it adds new ones.
    std::vector<const PixelBuffer*> images;
    for (std::string_view n : names)
        images.push_back(&library.get(n));

    int cellW = 0;
    for (const PixelBuffer* img : images)
        cellW = std::max(cellW, img->width());
    cellW += 2 * padding;
    const std::size_t perRow = static_cast<std::size_t>(columns);
    // Rounds up so a part-filled last row counts: 13 images in 6 columns give (13 + 5) / 6 = 3
    // rows.
    int rows = static_cast<int>((images.size() + perRow - 1) / perRow);
    std::vector<int> rowH(static_cast<std::size_t>(rows), 0);
    for (std::size_t i = 0; i < images.size(); ++i) {
        int& h = rowH[i / static_cast<std::size_t>(columns)];
        h = std::max(h, images[i]->height() + 2 * padding);
    }
    const int swatch = 40, swatchRowH = swatch + 2 * padding;
    int height = swatchRowH;
    for (int h : rowH)
        height += h;
    // With a padding of 16 the swatches need 8 * (120 + 16) + 16 = 1104 px, so a narrower grid is
    // widened to fit them.
    int width = std::max(cellW * columns, Palette::FIGHTER_COUNT * (3 * swatch + padding) + padding);

    PixelBuffer sheet(width, height, Palette::MENU_BACKGROUND);
    Color checker = Color::hex(0x1E2440);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (((x / 16) + (y / 16)) % 2 == 1) sheet.at(x, y) = Rgba8::from(checker);

    int y0 = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            std::size_t i = static_cast<std::size_t>(r * columns + c);
            if (i >= images.size()) break;
            const PixelBuffer& img = *images[i];
            int cx = c * cellW, cy = y0;
            ShapeStyle frame{Color::clear(), Color::hex(0x3A4470), 1.0f};
            drawRoundedRect(sheet,
                            {static_cast<float>(cx) + 2.0f, static_cast<float>(cy) + 2.0f,
                             static_cast<float>(cellW) - 4.0f,
                             static_cast<float>(rowH[static_cast<std::size_t>(r)]) - 4.0f},
                            8, frame);
            // Centres the image in its cell: 100 px in a 160 px cell starts 30 px in.
            sheet.blendOver(img, cx + (cellW - img.width()) / 2,
                            cy + (rowH[static_cast<std::size_t>(r)] - img.height()) / 2);
        }
        y0 += rowH[static_cast<std::size_t>(r)];
    }

    for (int f = 0; f < Palette::FIGHTER_COUNT; ++f) {
        const FighterScheme& s = Palette::fighter(f);
        float x = static_cast<float>(padding + f * (3 * swatch + padding));
        float y = static_cast<float>(y0 + padding);
        const Color colours[3] = {s.primary, s.secondary, s.skin};
        for (int k = 0; k < 3; ++k)
            drawRoundedRect(sheet,
                            {x + static_cast<float>(k * swatch), y, static_cast<float>(swatch) - 4.0f,
                             static_cast<float>(swatch) - 4.0f},
                            8, {colours[k]});
    }
    return sheet;
}

} // namespace flail
