#pragma once
// Draws the engine's render lists with an SDL_Renderer. Pictures are rasterised
// at about the size they are drawn (SVG, in steps of about 5 %) and cached, bounded
// in bytes, least recently drawn released first; the cache is dropped when the
// viewport changes size. The leading part of the frame that has not changed (see
// RetainedLayer) is kept drawn in a target texture and copied, so a frame redraws
// only what moved and what lies above it. Text is drawn in fonts found under the
// resource root (SdlFonts). Internal to the SDL backend.
#include <cstddef>
#include <memory>

struct SDL_Renderer;

namespace tc {

struct Rect;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* r);
    ~SdlRenderer();
    // Viewport in output pixels (top-left origin) inside the window.
    void SetViewport(const Rect& viewport);
    void DrawFrame();
    // Keeping the unchanged part drawn (on by default); off, every frame is drawn afresh.
    void SetRetained(bool on);
    // Leading items the last frame copied from the kept layer instead of drawing.
    size_t retainedItems() const;
    // The renderer lost its target textures' pixels (SDL_RENDER_TARGETS_RESET), or
    // every texture (SDL_RENDER_DEVICE_RESET, deviceLost): the next frame draws
    // everything afresh, and the kept layer is drawn again before it is reused.
    void RenderReset(bool deviceLost);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
