// PngWriter: turns a PixelBuffer into an uncompressed PNG (stored deflate blocks), so that the
// procedural art can be looked at and diffed. A debug and screenshot aid; no compression.
#pragma once

#include "engine/render/raster/pixel_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flail {

class PngWriter {
  public:
    /// The complete PNG file (RGBA, 8 bits per channel) as bytes; the caller owns the result.
    static std::vector<std::uint8_t> encode(const PixelBuffer& image);
    /// Writes encode(image) to `path`. On failure logs an error and returns false.
    static bool write(const PixelBuffer& image, const std::string& path);

    /// The checksums PNG and zlib use; public so tests can check a file independently.
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t adler32(const std::uint8_t* data, std::size_t size);
};

} // namespace flail
