#pragma once
// What plugs the engine into a machine: one interface, implemented by the desktop
// (SdlBackend) and by windowless runs (HeadlessBackend). The app's frame loop is
// written once against it.
//
// Checklist for a backend (each one does all of it; a capability the machine
// lacks is said once in the log, and the game goes on):
//   1. frame time   FrameTime(): the real seconds the coming frame stands for.
//   2. events       PumpEvents(): window, key and pointer events since the last
//                   call, applied to the engine (focus, quit, Input, low memory).
//   3. draw         Draw(): the engine's render lists (the world's, then the user
//                   interface's), drawn into the frame; only drawing, no layout
//                   and no geometry of its own (platform/ui computes that).
//   4. present      Present(): shows the frame, then paces the loop (a window
//                   waits out the display's refresh; a headless run moves its
//                   simulated clock).
//   5. screenshot   SaveScreenshot(): the current state drawn to a PNG.
//   6. audio device OpenAudioDevice(): what plays sound, for the app to install.
//   7. clipboard    CopyText().
//   8. open URL     OpenUrl(): the link handed to the platform's opener, the
//                   answer given later on the main thread.
// Start() comes once, after the first scene is in place; Finished() tells the loop
// that the backend's own end has come (a headless cap on real time).
//
//   FrameLoop loop(engine, backend);      // src/app: the one frame loop
//   loop.Run();
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tc {

class AudioDevice;
class Engine;

class Backend {
public:
    virtual ~Backend();

    virtual void Start(Engine& engine) = 0;
    virtual double FrameTime() = 0;
    virtual void PumpEvents(Engine& engine) = 0;
    virtual void Draw() = 0;
    virtual void Present(Engine& engine) = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& png, std::string& error) = 0;
    // Null and the reason when this machine has no sound device.
    virtual std::unique_ptr<AudioDevice> OpenAudioDevice(std::string& error) = 0;
    virtual bool CopyText(const std::string& text) = 0;
    virtual void OpenUrl(const std::string& url, std::function<void(bool opened)> done) = 0;
    virtual bool Finished(const Engine& engine) const = 0;
};

}  // namespace tc
