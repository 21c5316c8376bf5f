#pragma once
// The desktop backend: a portrait window letterboxed to 9:16, the SDL renderer
// drawing the world and user-interface lists, mouse and touch as the primary
// pointer, window focus and close as focus losses, SDL_mixer as the audio device.
// No SDL header leaves this folder. With the offscreen driver it is the painter of
// a headless run's screenshots.
//
//   std::string err;
//   auto sdl = SdlBackend::Open({}, err);      // null + err without a display
//   FrameLoop(engine, *sdl).Run();             // src/app
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/WindowState.h"

namespace tc {

class Engine;

struct BackendOptions {
    int width = 540, height = 960;  // window size, pixels
    bool sizeGiven = false;         // width and height win over a kept size
    bool offscreen = false;         // SDL's offscreen video driver (screenshots, no display)
    bool fullscreen = false;        // true: full screen whatever was kept
    std::string title = "Tiny Clinic";
    std::filesystem::path icon;             // SVG or PNG; empty: the system's default
    std::string appId;                      // the desktop entry's name, so the desktop pairs the window with it
    std::filesystem::path windowStateFile;  // read at open, written at close; empty: nothing kept
};

class SdlBackend : public Backend {
public:
    static std::unique_ptr<SdlBackend> Open(const BackendOptions& o, std::string& error);
    // SDL's offscreen driver and software renderer at 540 x 960: a headless run's painter.
    static std::unique_ptr<SdlBackend> OpenOffscreen(std::string& error);
    ~SdlBackend() override;

    // The frame timer starts: what loading took is not played as a frame.
    void Start(Engine& engine) override;
    // Sleeps out the rest of the display's refresh period since the last present,
    // where presenting did not wait for the display (no vertical sync, a software
    // renderer, a minimised window: then 20 frames a second), so the loop does not
    // spin a processor core; then the real seconds since the previous call.
    double FrameTime() override;
    // Window, keyboard and pointer events since the last call, applied to the engine.
    void PumpEvents(Engine& engine) override;
    // Draws the current state of the loaded scenes (not while the window is minimised).
    void Draw() override;
    void Present(Engine& engine) override;
    bool SaveScreenshot(const std::filesystem::path& png, std::string& error) override;
    // SDL_mixer; closed before SDL is, when this backend goes.
    std::unique_ptr<AudioDevice> OpenAudioDevice(std::string& error) override;
    bool CopyText(const std::string& text) override;
    // The desktop's own opener (LinkOpener): its failure is answered, not hidden.
    void OpenUrl(const std::string& url, std::function<void(bool opened)> done) override;
    bool Finished(const Engine& engine) const override { return false; }

    // Full screen on the desktop's resolution, or back to the window as it was (F11).
    void ToggleFullscreen();
    // The window as it would be kept now: its place and size out of full screen
    // (and when neither maximised nor minimised), and whether it is full screen.
    WindowState CurrentWindowState() const;

    // Leading items of the last frame copied from the kept layer (SdlRenderer).
    size_t retainedItems() const;

    // Escape: the game decides what "back" means (the app wires it).
    std::function<void()> onBack;

private:
    SdlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
