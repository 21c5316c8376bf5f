#pragma once
// The headless backend: no window, frames of a fixed length, the simulated wall
// clock moved by each frame's real time, and, when a screenshot directory and a
// painter are given, pictures drawn by the painter (the app gives the SDL backend
// on its offscreen driver: 540 x 960, the software renderer): one at each change
// of the active scene ("scene-<n>-<name>.png", scene 0 included) and one per
// Shot(name) ("<name>.png"). Needs no SDL of its own.
//
// The rest of a headless run plugs in without it:
// - the pointer is scripted by feeding Input::PointerDown/Move/Up between frames,
//   exactly as the SDL backend feeds mouse events (the app's script runner and
//   solver do), so there are no events to pump;
// - sounds are recorded, not played: its audio device is a RecordingAudioDevice;
// - the clipboard is the run's own (clipboard()); a link cannot be opened.
// It knows no game class; the run's policy (script, solver, exit codes) is the app's.
//
//   HeadlessOptions ho;  ho.fixedDt = 1.0 / 60;  ho.screenshotDir = "shots";
//   std::string err;
//   auto hb = HeadlessBackend::Open(ho, SdlBackend::OpenOffscreen(err), err);
//   engine.LoadSceneNow(0);
//   FrameLoop(engine, *hb).Run();             // src/app: until the cap
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"

namespace tc {

struct HeadlessOptions {
    double fixedDt = 1.0 / 60;                // real seconds per frame
    std::optional<double> seconds;            // cap on real time since start, seconds
    std::filesystem::path screenshotDir;      // empty: no pictures are drawn at all
};

class HeadlessBackend : public Backend {
public:
    // With a screenshot directory, creates it and needs the painter (opened before
    // the first scene loads, so that canvases fit its viewport from the start);
    // without one the painter is not used. Null and the reason on failure.
    static std::unique_ptr<HeadlessBackend> Open(const HeadlessOptions& o, std::unique_ptr<Backend> painter,
                                                 std::string& error);
    ~HeadlessBackend() override;

    // The first scene's screenshot.
    void Start(Engine& engine) override;
    double FrameTime() override { return options_.fixedDt; }
    void PumpEvents(Engine&) override {}
    // Nothing shows: pictures are drawn only when taken.
    void Draw() override {}
    // The wall clock advances by the frame when it is simulated (a host clock moves
    // by itself), and a change of scene is photographed.
    void Present(Engine& engine) override;
    bool SaveScreenshot(const std::filesystem::path& png, std::string& error) override;
    std::unique_ptr<AudioDevice> OpenAudioDevice(std::string& error) override;
    bool CopyText(const std::string& text) override;
    // No opener: said once in the log, answered as not opened.
    void OpenUrl(const std::string& url, std::function<void(bool opened)> done) override;
    // True once real time is within half a frame of the cap (never without one).
    bool Finished(const Engine& engine) const override;

    bool takesScreenshots() const { return painter_ != nullptr; }
    // Draws the current state to "<screenshotDir>/<name>.png"; a failure is logged
    // as an error. Only when takesScreenshots().
    void Shot(const std::string& name);
    const std::string& clipboard() const { return clipboard_; }
    double fixedDt() const { return options_.fixedDt; }

private:
    explicit HeadlessBackend(HeadlessOptions o);
    void SceneShot();

    HeadlessOptions options_;
    std::unique_ptr<Backend> painter_;
    std::string lastScene_;
    int sceneShots_ = 0;
    std::string clipboard_;
    bool saidNoOpener_ = false;
};

}  // namespace tc
