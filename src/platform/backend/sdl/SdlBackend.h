#pragma once
// The desktop backend: a portrait window letterboxed to 9:16, the SDL renderer
// drawing the world and user-interface lists, mouse and touch as the primary
// pointer, window focus and close as focus losses, SDL_mixer as the audio device.
// No SDL header leaves this folder.
//
//   std::string err;
//   auto sdl = SdlBackend::Open({}, err);      // null + err without a display
//   while (!engine.quitRequested()) { sdl->PumpEvents(engine); engine.Step(sdl->FrameTime()); sdl->Render(); sdl->WaitForNextFrame(); }
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/WindowState.h"

namespace tc {

class Engine;

struct BackendOptions {
    int width = 540, height = 960;  // window size, pixels
    bool sizeGiven = false;         // width and height win over a kept size
    bool offscreen = false;         // SDL's offscreen video driver (screenshots, no display)
    bool fullscreen = false;        // true: full screen whatever was kept
    bool audio = true;
    std::string title = "Tiny Clinic";
    std::filesystem::path icon;             // SVG or PNG; empty: the system's default
    std::string appId;                      // the desktop entry's name, so the desktop pairs the window with it
    std::filesystem::path windowStateFile;  // read at open, written at close; empty: nothing kept
};

class SdlBackend {
public:
    static std::unique_ptr<SdlBackend> Open(const BackendOptions& o, std::string& error);
    ~SdlBackend();

    // Window, keyboard and pointer events since the last call, applied to the engine.
    void PumpEvents(Engine& engine);
    // Real seconds since the previous call (the first call gives 0).
    double FrameTime();
    // Draws the current state of the loaded scenes and presents it (not while the
    // window is minimised).
    void Render();
    // Sleeps out the rest of the display's refresh period since the previous call,
    // where presenting did not wait for the display (no vertical sync, a software
    // renderer, a minimised window: then 20 frames a second), so the loop does not
    // spin a processor core.
    void WaitForNextFrame();
    bool SaveScreenshot(const std::filesystem::path& png, std::string& error);

    // Full screen on the desktop's resolution, or back to the window as it was (F11).
    void ToggleFullscreen();
    // The window as it would be kept now: its place and size out of full screen
    // (and when neither maximised nor minimised), and whether it is full screen.
    WindowState CurrentWindowState() const;

    // Escape: the game decides what "back" means (the app wires it).
    std::function<void()> onBack;

private:
    SdlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
