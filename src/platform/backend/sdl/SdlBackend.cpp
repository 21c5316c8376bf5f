#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/LinkOpener.h"
#include "platform/backend/sdl/MemoryWatch.h"
#include "platform/backend/sdl/SdlMixerDevice.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/WindowMapping.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {

constexpr Uint32 kNotNormal = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
constexpr int kGrip = 64;  // pixels of a kept window that must lie on a display to be reachable

// A kept window may lie off every display now (a monitor unplugged or moved) or be
// larger than the display it opens on; then it opens centred, or shrunk to fit.
void FitToDisplays(WindowState& s, bool& placed) {
    SDL_Rect onto{};
    bool found = false;
    for (int i = 0; placed && i < SDL_GetNumVideoDisplays() && !found; ++i) {
        SDL_Rect r, w{s.x, s.y, s.width, s.height}, both;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && SDL_IntersectRect(&r, &w, &both) && both.w >= kGrip && both.h >= kGrip) {
            onto = r;
            found = true;
        }
    }
    if (!found) {
        placed = false;
        if (SDL_GetDisplayUsableBounds(0, &onto) != 0) return;
    }
    s.width = std::min(s.width, onto.w);
    s.height = std::min(s.height, onto.h);
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    Uint64 lastTick = 0;  // the start of the last frame, after its wait
    int outW = 0, outH = 0;
    Rect viewport;
    std::filesystem::path stateFile;
    WindowState windowed;  // the last place and size seen out of full screen, maximised or minimised

    bool Normal() const { return (SDL_GetWindowFlags(window) & kNotNormal) == 0; }
    bool Fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
    void NoteWindowed() {
        if (!Normal()) return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    }
    std::optional<MemoryWatch> memory;  // a window run only: headless runs repeat exactly
    bool mixerOpened = false;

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
    if (!o.appId.empty()) {
        // The window's class (X11) and app id (Wayland): the desktop pairs the window
        // with the entry of that name, its icon and its name. The user's choice stays.
        setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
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
    WindowState start;
    start.width = o.width;
    start.height = o.height;
    bool placed = false;
    m.stateFile = o.windowStateFile;
    if (!m.stateFile.empty()) {
        if (auto kept = WindowState::Load(m.stateFile)) {
            start.x = kept->x;
            start.y = kept->y;
            if (!o.sizeGiven) {
                start.width = kept->width;
                start.height = kept->height;
            }
            start.fullscreen = kept->fullscreen;
            placed = true;
            FitToDisplays(start, placed);
        }
    }
    start.fullscreen = start.fullscreen || o.fullscreen;
    if (!placed) {
        // Centred on the first display, said in pixels so that the place is known
        // even when the window opens full screen; a window taller than the display
        // keeps its title bar on it.
        SDL_Rect d{0, 0, start.width, start.height};
        SDL_GetDisplayUsableBounds(0, &d);
        start.x = std::max(d.x, d.x + (d.w - start.width) / 2);
        start.y = std::max(d.y, d.y + (d.h - start.height) / 2);
    }
    Uint32 flags = o.offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window = SDL_CreateWindow(o.title.c_str(), start.x, start.y, start.width, start.height, flags);
    m.windowed = start;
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
    if (!o.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(o.icon.string().c_str())) {
            SDL_SetWindowIcon(m.window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("window: no icon from " + o.icon.string() + " (" + IMG_GetError() + ")");
        }
    }
    m.draw = std::make_unique<SdlRenderer>(m.renderer);
    m.UpdateViewport();
    if (!o.offscreen) m.memory.emplace(Settings::GetNumber("lowMemoryMB", 200));
    m.lastTick = SDL_GetPerformanceCounter();
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(std::string& error) {
    BackendOptions o;
    o.offscreen = true;
    return Open(o, error);
}

SdlBackend::~SdlBackend() {
    if (impl_->window && !impl_->stateFile.empty()) CurrentWindowState().Save(impl_->stateFile);
    if (impl_->mixerOpened) AudioDevice::Set(nullptr);  // the mixer closes before SDL does
    impl_->draw.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::Start(Engine&) { impl_->lastTick = SDL_GetPerformanceCounter(); }

double SdlBackend::FrameTime() {
    Impl& m = *impl_;
    const double hz = static_cast<double>(SDL_GetPerformanceFrequency());
    double rest = m.FramePeriod() - static_cast<double>(SDL_GetPerformanceCounter() - m.lastTick) / hz;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));  // whole milliseconds: never past the period
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m.lastTick) / hz;
    m.lastTick = now;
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
                        m.NoteWindowed();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        m.NoteWindowed();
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
            case SDL_MOUSEWHEEL: {
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::Wheel(m.ToViewport(e.wheel.mouseX, e.wheel.mouseY), Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat && onBack) onBack();
                if (k == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            }
            case SDL_RENDER_TARGETS_RESET:
                m.draw->RenderReset(false);
                break;
            case SDL_RENDER_DEVICE_RESET:
                m.draw->RenderReset(true);
                break;
            case SDL_APP_LOWMEMORY:
                engine.NotifyLowMemory();
                break;
            default: break;  // touch arrives as synthesized mouse events
        }
    }
    if (m.memory && m.memory->Poll(static_cast<double>(SDL_GetTicks64()) / 1000)) engine.NotifyLowMemory();
}

void SdlBackend::Draw() {
    if (!impl_->Minimised()) impl_->draw->DrawFrame();  // nothing shows
}

void SdlBackend::Present(Engine&) {
    if (!impl_->Minimised()) SDL_RenderPresent(impl_->renderer);
}

std::unique_ptr<AudioDevice> SdlBackend::OpenAudioDevice(std::string& error) {
    auto dev = SdlMixerDevice::Open(error);
    if (dev) impl_->mixerOpened = true;
    return dev;
}

bool SdlBackend::CopyText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

void SdlBackend::OpenUrl(const std::string& url, std::function<void(bool opened)> done) { LinkOpener::Open(url, std::move(done)); }

void SdlBackend::ToggleFullscreen() {
    Impl& m = *impl_;
    bool full = m.Fullscreen();
    m.NoteWindowed();
    if (SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("window: cannot change full screen: ") + SDL_GetError());
    } else if (full) {
        // Not every video driver puts the window back as it was.
        SDL_SetWindowSize(m.window, m.windowed.width, m.windowed.height);
        SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
    }
    m.UpdateViewport();
}

size_t SdlBackend::retainedItems() const { return impl_->draw->retainedItems(); }

WindowState SdlBackend::CurrentWindowState() const {
    const Impl& m = *impl_;
    WindowState s = m.windowed;
    if (m.Normal()) {
        SDL_GetWindowPosition(m.window, &s.x, &s.y);
        SDL_GetWindowSize(m.window, &s.width, &s.height);
    }
    s.fullscreen = m.Fullscreen();
    return s;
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
