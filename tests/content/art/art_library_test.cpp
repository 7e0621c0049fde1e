// ArtLibrary: every named image is drawn, sized and cached; unknown names get a logged placeholder;
// the contact sheet of the whole set encodes to a PNG whose structure and pixels check out.
#include "content/art/art_library.h"
#include "content/art/contact_sheet.h"
#include "content/art/palette.h"
#include "engine/base/log.h"
#include "engine/render/raster/png_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace flail;

namespace {

// Requests images by name, checks their size, coverage, colours and caching, then lays the whole
// set out on one sheet and encodes it. A small decoder takes the PNG bytes apart again so that
// pixels can be compared with the source. It borrows the checksum functions from the writer under
// test, which is why those are also checked against published values. Integers in PNG are
// big-endian, and a caller of be32 must make sure four bytes remain at the offset.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// Walks the chunks of a PNG made of stored deflate blocks, checking every CRC and the Adler-32,
// and returns the filtered scanlines (or an empty vector if anything is malformed).
std::vector<std::uint8_t> unpackStoredPng(const std::vector<std::uint8_t>& png, int& w, int& h) {
    const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return {};
    std::vector<std::uint8_t> zlib;
    std::size_t at = 8;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the
    // least it can take. This check covers the fixed fields; the one below, once the length is
    // known, covers the data.
    while (at + 12 <= png.size() && !ended) {
        std::uint32_t len = be32(png, at);
        if (at + 12 + len > png.size()) return {};
        std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the len + 4 bytes.
        if (PngWriter::crc32(png.data() + at + 4, len + 4) != be32(png, at + 8 + len)) return {};
        if (type == "IHDR") {
            w = static_cast<int>(be32(png, at + 8));
            h = static_cast<int>(be32(png, at + 12));
            // The header data begins at + 8 with width and height, so the bit depth is at + 16 and
            // the colour type at + 17. Only 8 bits per channel with colour type 6, RGBA, is
            // accepted.
            if (png[at + 16] != 8 || png[at + 17] != 6) return {};
        } else if (type == "IDAT") {
            // Image data may be split over several IDAT chunks that form one zlib stream, so they
            // are joined before being parsed.
            zlib.insert(zlib.end(), png.begin() + static_cast<long>(at + 8),
                        png.begin() + static_cast<long>(at + 8 + len));
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    // Two header bytes and a 4-byte checksum are the least a zlib stream holds. Its header, read
    // as a big-endian number, must be a multiple of 31: 0x7801 is 30721, or 31 * 991.
    if (!ended || zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0) return {};
    std::vector<std::uint8_t> raw;
    std::size_t p = 2;
    bool last = false;
    while (!last && p + 5 <= zlib.size()) {
        // The lowest bit marks the final block; the bits above it hold the block type, which is 0
        // for stored data.
        last = zlib[p] & 1;
        if ((zlib[p] >> 1) != 0) return {}; // only stored blocks are expected
        // Deflate stores these lengths little-endian, unlike the PNG fields around them.
        std::size_t n = std::size_t{zlib[p + 1]} | (std::size_t{zlib[p + 2]} << 8);
        std::size_t nn = std::size_t{zlib[p + 3]} | (std::size_t{zlib[p + 4]} << 8);
        // The second length is the complement of the first, so a block of 5 bytes carries 0x0005
        // and 0xFFFA. The bounds check comes before the copy.
        if ((n ^ 0xFFFF) != nn || p + 5 + n > zlib.size()) return {};
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(p + 5),
                   zlib.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    // Exactly the four checksum bytes must be left. The Adler-32 is taken over the unpacked data
    // and stored big-endian.
    if (!last || p + 4 != zlib.size() || PngWriter::adler32(raw.data(), raw.size()) != be32(zlib, p))
        return {};
    return raw;
}

} // namespace

TEST(ArtLibrary, EveryNamedImageIsDrawnVisibleAndCached) {
    ArtLibrary lib;
    LogCapture log;
    for (std::string_view name : ArtLibrary::names()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(ArtLibrary::has(name));
        const PixelBuffer& img = lib.get(name);
        ASSERT_GE(img.width(), 24);
        ASSERT_GE(img.height(), 24);
        int opaque = 0, partial = 0;
        for (const Rgba8& px : img.pixels()) {
            opaque += px.a == 255;
            partial += px.a > 0 && px.a < 255;
        }
        // At least a twentieth of the area has to be covered: a 24 by 24 image has 576 pixels, so
        // more than 28 must be visible.
        EXPECT_GT(opaque + partial, img.width() * img.height() / 20) << "almost empty";
        EXPECT_GT(partial, 0) << "edges are not anti-aliased";
        EXPECT_EQ(&lib.get(name), &img) << "second request must return the cached image";
    }
    // One entry for each name, so the repeated requests above added nothing.
    EXPECT_EQ(lib.cachedCount(), ArtLibrary::names().size());
    EXPECT_FALSE(log.has(LogLevel::Warning));
}

TEST(ArtLibrary, UnknownNameWarnsOnceAndGivesMagentaPlaceholder) {
    ArtLibrary lib;
    LogCapture log;
    EXPECT_FALSE(ArtLibrary::has("ui/nope"));
    const PixelBuffer& a = lib.get("ui/nope");
    const PixelBuffer& b = lib.get("ui/nope");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(log.count(LogLevel::Warning, "ui/nope"), 1);
    ASSERT_EQ(a.width(), ArtLibrary::PLACEHOLDER_SIZE);
    EXPECT_EQ(a.at(3, 5), (Rgba8{255, 0, 255, 255}));
}

TEST(ArtLibrary, ImagesUsePaletteColoursWhereTheyShould) {
    ArtLibrary lib;
    // An arm of the gold star is plain gold, the tintable disc is pure white.
    Rgba8 star = lib.get("ui/star_on").at(64, 30);
    EXPECT_EQ(star, Rgba8::from(Palette::GOLD));
    EXPECT_EQ(lib.get("shape/disc").at(64, 64), (Rgba8{255, 255, 255, 255}));
    const PixelBuffer& button = lib.get("ui/button");
    // Gradient: the face is lighter near the top than near the bottom (above the lip).
    Rgba8 top = button.at(180, 20), bottom = button.at(180, 100);
    EXPECT_GT(top.g, bottom.g);
    EXPECT_EQ(button.at(0, 0).a, 0) << "rounded corner must be transparent";
}

TEST(ContactSheet, EncodesToAValidPngWithTheSamePixels) {
    ArtLibrary lib;
    PixelBuffer sheet = ContactSheet::make(lib, ArtLibrary::names());
    ASSERT_GT(sheet.width(), 480);
    std::vector<std::uint8_t> png = PngWriter::encode(sheet);
    int w = 0, h = 0;
    std::vector<std::uint8_t> raw = unpackStoredPng(png, w, h);
    ASSERT_EQ(w, sheet.width());
    ASSERT_EQ(h, sheet.height());
    // Each row is one filter byte followed by four bytes per pixel, so a width of 481 would take
    // 1925 bytes.
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 4 + 1));
    for (int y = 0; y < h; y += 37) {
        std::size_t row = static_cast<std::size_t>(y) * (static_cast<std::size_t>(w) * 4 + 1);
        // Filter 0 leaves the bytes as they are, which is what allows the direct comparison with
        // the sheet below.
        ASSERT_EQ(raw[row], 0) << "filter byte";
        for (int x = 0; x < w; x += 29) {
            const Rgba8& px = sheet.at(x, y);
            std::size_t i = row + 1 + static_cast<std::size_t>(x) * 4;
            ASSERT_EQ((Rgba8{raw[i], raw[i + 1], raw[i + 2], raw[i + 3]}), px) << x << "," << y;
        }
    }

    // FLAIL_ART_OUT=path writes the sheet for a person to look at; otherwise a temp file.
    const char* out = std::getenv("FLAIL_ART_OUT");
    // The process id in the temporary name keeps test runs that overlap from writing to the same
    // file.
    std::string path = out ? out
                           : (std::filesystem::path(testing::TempDir()) /
                              ("flail_art_sheet-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(PngWriter::write(sheet, path));
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function.
    std::vector<std::uint8_t> back((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, png);
    // Only the temporary file is removed; a path given by the user keeps its sheet.
    if (!out) std::filesystem::remove(path);
}

TEST(PngWriter, ChecksumsMatchKnownValuesAndBadPathIsReported) {
    const std::string text = "123456789";
    auto* d = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(PngWriter::crc32(d, text.size()), 0xCBF43926u);
    EXPECT_EQ(PngWriter::adler32(d, text.size()), 0x091E01DEu);
    LogCapture log;
    EXPECT_FALSE(PngWriter::write(PixelBuffer(4, 4), "/nonexistent-dir/x.png"));
    // An empty buffer must be refused whatever the path. With the missing directory above, that
    // makes the two errors counted below.
    EXPECT_FALSE(PngWriter::write(PixelBuffer(), "/tmp/empty.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}
