// Minimal PNG encoder: one IHDR, one IDAT holding a zlib stream of stored (uncompressed)
// deflate blocks, and IEND. Every row carries filter type 0.
#include "engine/render/raster/png_writer.h"

#include "engine/base/log.h"

#include <array>
#include <fstream>

namespace flail {
namespace {

// Serialises a pixel buffer into PNG bytes in memory and can save them to disk. The encoder first
// lays the rows out with their filter bytes, wraps them in a zlib stream, and then frames header,
// data and end marker as chunks that each carry a length and a CRC. The CRC lookup table is built
// on first use and shared by later calls. Saving encodes the whole image before it opens the
// output, and reports failure through the log and the return value.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight rounds, one per bit of the index, lowest bit first, as the reflected form of
            // the polynomial requires.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG and the zlib trailer require whatever the host's byte order:
// 0x01020304 is appended as 01 02 03 04.
void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

} // namespace

// The inversion on entry undoes the one on exit, so passing an earlier result as `crc` continues
// that checksum as if both pieces were one run.
std::uint32_t PngWriter::crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& t = crcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = t[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so neither overflows and each fits
        // in 16 bits. The single byte 1 gives a = 2, b = 2 and the result 0x00020002.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::encode(const PixelBuffer& image) {
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // filter: none
        const std::uint8_t* row =
            image.bytes() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.pitch());
        raw.insert(raw.end(), row, row + image.pitch());
    }

    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so even empty input yields a final block, which a deflate
    // stream must have.
    do {
        // A stored block has a 16-bit length, so 70000 bytes are split into blocks of 65535 and
        // 4465.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted; decoders compare the two.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Computed over the uncompressed bytes, filter bytes included, not over the block headers.
    putBe32(z, adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(w));
    putBe32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return out;
}

bool PngWriter::write(const PixelBuffer& image, const std::string& path) {
    // PNG allows no zero width or height. Returning before the stream is opened also leaves an
    // existing file at `path` untouched.
    if (image.empty()) {
        Log::error("PngWriter: refusing to write an empty image to '" + path + "'");
        return false;
    }
    std::vector<std::uint8_t> bytes = encode(image);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // A failed open skips the write and falls into the same error branch below.
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        Log::error("PngWriter: cannot write '" + path + "'");
        return false;
    }
    return true;
}

} // namespace flail
