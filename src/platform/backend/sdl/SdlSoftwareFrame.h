#pragma once
// Draws the engine's current render lists into memory with SDL's software renderer,
// the drawing code of the window and the screenshots, with no window and no video
// driver: pixels for checks. The viewport is the whole frame and Screen is set to
// its size, so canvases lay out for it.
//
//   SdlSoftwareFrame frame(540, 960);
//   frame.Draw();
//   uint32_t argb = frame.At(270, 480);   // from the top-left
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

class SdlSoftwareFrame {
public:
    SdlSoftwareFrame(int width, int height);  // pixels
    ~SdlSoftwareFrame();

    void Draw();
    // As the renderer's SetRetained and retainedItems (on by default).
    void SetRetained(bool on);
    size_t retainedItems() const;
    // 0xAARRGGBB of the last Draw; x from the left, y from the top. Checked.
    uint32_t At(int x, int y) const;
    int width() const;
    int height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
