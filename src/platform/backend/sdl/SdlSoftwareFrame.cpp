/*
 * Builds an in-memory ARGB8888 surface, a software renderer that draws into it and an SdlRenderer
 * on top, so that a frame can be read back as plain pixels. The constructor makes them in that
 * order and the destructor releases them in reverse. At only reads the surface, so it shows what
 * the last Draw left there.
 */
#include "platform/backend/sdl/SdlSoftwareFrame.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/base/EngineError.h"
#include "platform/base/Math.h"
#include "platform/core/Screen.h"

namespace tc {

struct SdlSoftwareFrame::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    bool ttf = false;
};

SdlSoftwareFrame::SdlSoftwareFrame(int width, int height) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m.surface) m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    // A null surface leaves the renderer null too, so one test covers both failures. The error
    // text is copied before the cleanup can change it, and the surface is freed here because the
    // destructor does not run when the constructor throws.
    if (!m.renderer) {
        std::string error = SDL_GetError();
        if (m.surface) SDL_FreeSurface(m.surface);
        throw EngineError("software frame " + std::to_string(width) + "x" + std::to_string(height) + ": " + error);
    }
    m.ttf = TTF_Init() == 0;  // counted: pairs with the TTF_Quit below
    m.draw = std::make_unique<SdlRenderer>(m.renderer);
    m.draw->SetViewport(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    Screen::Set(width, height);
}

SdlSoftwareFrame::~SdlSoftwareFrame() {
    Impl& m = *impl_;
    m.draw.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(m.renderer);
    SDL_FreeSurface(m.surface);
    if (m.ttf) TTF_Quit();
}

void SdlSoftwareFrame::Draw() {
    impl_->draw->DrawFrame();
    // SDL may queue drawing commands; presenting flushes them into the surface that At reads.
    SDL_RenderPresent(impl_->renderer);
}

void SdlSoftwareFrame::SetRetained(bool on) { impl_->draw->SetRetained(on); }
size_t SdlSoftwareFrame::retainedItems() const { return impl_->draw->retainedItems(); }

uint32_t SdlSoftwareFrame::At(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        throw EngineError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the frame");
    // pitch is in bytes and may include padding, so a row is pitch / 4 pixels: with a pitch of
    // 2160, pixel (1, 2) is element 2 * 540 + 1 = 1081.
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

int SdlSoftwareFrame::width() const { return impl_->surface->w; }
int SdlSoftwareFrame::height() const { return impl_->surface->h; }

}  // namespace tc
