#pragma once
// Reads the pixel size of a picture from its own bytes, without decoding it: the
// engine needs sprite sizes headless, while decoding for drawing is the backend's.
//
//   ImageHeader h = ImageHeader::Read(bytes, "sprites/tray.svg");   // throws if not a picture
//   float aspect = float(h.width) / h.height;
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tc {

enum class ImageFormat { Png, Jpeg, Svg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;   // pixels
    int height = 0;  // pixels

    // PNG (IHDR), JPEG (the first frame marker) or SVG; nullopt when the bytes are
    // none of these or their size cannot be read.
    static std::optional<ImageHeader> Probe(std::span<const uint8_t> bytes);
    static std::optional<ImageHeader> ProbePng(std::span<const uint8_t> bytes);
    static std::optional<ImageHeader> ProbeJpeg(std::span<const uint8_t> bytes);
    // SVG root width/height in px, unitless or absolute units (96 per inch, as a
    // rasteriser takes them); the viewBox size when they are missing or relative.
    static std::optional<ImageHeader> ProbeSvg(std::string_view text);

    // Probe, or an EngineError "'<name>' is not an image" (or, for an SVG whose
    // size cannot be read, one that says what to add).
    static ImageHeader Read(std::span<const uint8_t> bytes, const std::string& name);
};

}  // namespace tc
