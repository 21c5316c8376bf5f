#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlMixerDevice.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/WindowMapping.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/services/DeviceBridge.h"

namespace tc {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    Uint64 lastTick = 0;
    Uint64 lastPresent = 0;
    int outW = 0, outH = 0;
    Rect viewport;

    void UpdateViewport() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w <= 0 || h <= 0) return;  // minimised to nothing: the layout keeps its last size
        outW = w;
        outH = h;
        viewport = Camera::LetterboxViewport(outW, outH);
        Screen::Set(static_cast<int>(viewport.width), static_cast<int>(viewport.height));
        draw->SetViewport(viewport);
    }
    Vector2 ToViewport(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return WindowPointToViewport({static_cast<float>(x), static_cast<float>(y)}, ww, wh, outW, outH);
    }
    bool Minimised() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }
    // Seconds a frame should last at least: the display's refresh, so the loop does
    // not spin where presenting does not wait for it; slower while nothing shows.
    double FramePeriod() const {
        if (Minimised()) return 1.0 / 20;
        SDL_DisplayMode mode;
        int index = SDL_GetWindowDisplayIndex(window);
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
        return 1.0 / 60;
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(const BackendOptions& o, std::string& error) {
    if (o.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Else SDL presents the software frame through Mesa's EGL, which it loads,
        // leaks and unloads: slower, and leak checks cannot name the culprit.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing; a player
    // would face a game running where no one can see it. Asked for by name, it stays.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!o.offscreen && !std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = std::string("no display (SDL found only its '") + driver + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& m = *b->impl_;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (o.offscreen) flags = 0;
    m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 rflags = o.offscreen ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    m.renderer = SDL_CreateRenderer(m.window, -1, rflags);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) Log::Warning(std::string("text: ") + TTF_GetError());
    m.draw = std::make_unique<SdlRenderer>(m.renderer);
    m.UpdateViewport();
    if (o.audio) {
        std::string audioError;
        if (auto dev = SdlMixerDevice::Open(audioError))
            AudioDevice::Set(std::move(dev));
        else
            Log::Warning("audio: no sound device (" + audioError + "); the game goes on silent");
    }
    if (!o.offscreen)
        DeviceBridge::SetDesktopCalls({[](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
                                       [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }});
    m.lastTick = m.lastPresent = SDL_GetPerformanceCounter();
    return b;
}

SdlBackend::~SdlBackend() {
    DeviceBridge::SetDesktopCalls({});
    AudioDevice::Set(nullptr);  // the mixer closes before SDL does
    impl_->draw.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::FrameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - impl_->lastTick) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastTick = now;
    return dt;
}

void SdlBackend::PumpEvents(Engine& engine) {
    Impl& m = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.SetFocus(false);  // quitting saves like any focus loss
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (engine.hasFocus()) engine.SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (!engine.hasFocus()) engine.SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        m.UpdateViewport();
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(m.ToViewport(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(m.ToViewport(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                Input::PointerMove(m.ToViewport(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat && onBack) onBack();
                break;
            }
            default: break;  // touch arrives as synthesized mouse events
        }
    }
}

void SdlBackend::Render() {
    if (impl_->Minimised()) return;  // nothing shows
    impl_->draw->DrawFrame();
    SDL_RenderPresent(impl_->renderer);
}

void SdlBackend::WaitForNextFrame() {
    Impl& m = *impl_;
    double took = static_cast<double>(SDL_GetPerformanceCounter() - m.lastPresent) / static_cast<double>(SDL_GetPerformanceFrequency());
    double rest = m.FramePeriod() - took;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));  // whole milliseconds: never past the period
    m.lastPresent = SDL_GetPerformanceCounter();
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& png, std::string& error) {
    Impl& m = *impl_;
    m.draw->DrawFrame();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.outW, m.outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_RenderSetViewport(m.renderer, nullptr);
    bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, png.string().c_str()) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(s);
    SDL_RenderPresent(m.renderer);
    return ok;
}

}  // namespace tc
