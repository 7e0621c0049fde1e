// ContactSheet: lays named library images out on one checkered image, with a row of the fighter
// colour schemes, so the whole art set can be judged at a glance (written out with PngWriter).
#pragma once

#include "content/art/art_library.h"
#include "engine/render/raster/pixel_buffer.h"

#include <span>
#include <string_view>

namespace flail {

class ContactSheet {
  public:
    /// A new image holding `names` (drawn through `library`) in rows of `columns`, each in a cell
    /// with `padding` px around it, then one swatch row per fighter scheme. The caller owns it.
    static PixelBuffer make(ArtLibrary& library, std::span<const std::string_view> names, int columns = 6,
                            int padding = 16);
};

} // namespace flail
