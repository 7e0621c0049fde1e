// Texture: an RGBA8 image kept in memory (rows from the top, 4 bytes a pixel) that the render
// device uploads when it first draws it and again whenever its pixels change. Textures can be
// made before any window exists (procedural art is built at start); the device keeps its own
// copy keyed by the texture's id and drops it when the texture dies. A texture that changes a
// piece at a time (an atlas page) remembers which rows and columns changed, so the device uploads
// only those. A device-resident texture (an atlas page) keeps no image of its own: what is written
// to it waits as region copies until the device has sent them, and is then forgotten, so the
// texels live on the device alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace flail {

/// A rectangle of texels from the top-left corner (rows top first), as uploads address them.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const TexelRect&) const = default;
};

class Texture {
  public:
    /// `rgba` holds width*height*4 bytes, top row first. A wrong size is logged and gives an
    /// empty (0x0) texture that draws nothing.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// A `width` x `height` device-resident texture: clear (transparent black) at first; regions
    /// written with updateRegion wait until a device sends them (pendingRegions). A device that
    /// keeps its textures for good (a window's) then calls sent() and they are gone; one that may
    /// be made anew (the offscreen one) leaves them, to send them again.
    static std::shared_ptr<Texture> deviceResident(int width, int height);
    /// Whether no device will draw in this process (a headless run that takes no picture): then
    /// textures made or changed keep only their size, and device-resident ones forget what is
    /// written to them at once. Off by default.
    static void setNothingDrawn(bool nothingDrawn);
    /// The UI's default white texture (what a graphic without a sprite draws with).
    static const std::shared_ptr<Texture>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// The image, top row first (empty for a device-resident texture: see read).
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    bool isDeviceResident() const { return resident_; }
    /// The texels of `area` (inside the texture) as this process still holds them: the image's,
    /// or for a device-resident texture the regions not yet sent, clear elsewhere.
    std::vector<uint8_t> read(TexelRect area) const;
    struct Region {
        uint32_t version;
        TexelRect area;
        std::vector<uint8_t> rgba; // area.width * area.height * 4 bytes, top row first
    };
    /// Device-resident: the regions written and not yet sent, oldest first.
    const std::vector<Region>& pendingRegions() const { return pending_; }
    /// Device-resident: a device now holds everything up to `version`; those regions are
    /// forgotten (they are the device's alone from now on).
    void sent(uint32_t version) const;
    /// Replaces the pixels (same rules as the constructor); the device re-uploads on next use.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    /// Overwrites the `area` (inside the texture; anything else is logged and ignored) with
    /// `rgba`, area.width*area.height*4 bytes, top row first. Bumps the version.
    void updateRegion(TexelRect area, const uint8_t* rgba);
    /// What changed after `version`: the bounding rectangle of the regions updated since then,
    /// an empty rectangle when nothing did, and none when the whole texture must be sent again
    /// (its pixels were replaced, or `version` is older than what the texture remembers).
    std::optional<TexelRect> changedSince(uint32_t version) const;

    /// Process-unique, never reused.
    uint64_t id() const { return id_; }
    /// Bumped by every setPixels.
    uint32_t version() const { return version_; }

    /// Render devices only: ids of textures destroyed since the last call.
    static std::vector<uint64_t> takeReleased();

  private:
    void assign(int width, int height, std::vector<uint8_t> rgba);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t id_;
    uint32_t version_ = 1;
    struct Edit {
        uint32_t version;
        TexelRect area;
    };
    std::vector<Edit> edits_; // region updates after wholeSince_, oldest first
    uint32_t wholeSince_ = 1; // a device holding an older version uploads everything
    bool resident_ = false;
    mutable std::vector<Region> pending_; // device-resident: written, not yet sent
    static constexpr size_t MAX_EDITS = 64;
};

} // namespace flail
