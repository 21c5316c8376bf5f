#pragma once
// Draws the engine's render lists with an SDL_Renderer. Pictures are rasterised
// at about the size they are drawn (SVG) and cached; the cache is dropped when the
// viewport changes size. Internal to the SDL backend.
#include <memory>

struct SDL_Renderer;

namespace tc {

struct Rect;

class SdlRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    explicit SdlRenderer(SDL_Renderer* r);
    ~SdlRenderer();
    // Viewport in output pixels (top-left origin) inside the window.
    void SetViewport(const Rect& viewport);
    void DrawFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
