#pragma once
// The headless backend: no window, frames of a fixed length, the simulated wall
// clock moved by each frame's real time, and, when a screenshot directory is
// given, pictures drawn through SDL's offscreen driver (540 x 960, the software
// renderer): one at each change of the active scene ("scene-<n>-<name>.png",
// scene 0 included) and one per Shot(name) ("<name>.png").
//
// The rest of a headless run plugs in without it:
// - the pointer is scripted by feeding Input::PointerDown/Move/Up between frames,
//   exactly as the SDL backend feeds mouse events (the app's script runner and
//   solver do);
// - sounds are recorded, not played: the default AudioDevice is a
//   RecordingAudioDevice, and this backend never installs the mixer.
// It knows no game class; the run's policy (script, solver, exit codes) is the app's.
//
//   HeadlessOptions ho;  ho.fixedDt = 1.0 / 60;  ho.screenshotDir = "shots";
//   std::string err;
//   auto hb = HeadlessBackend::Open(engine, ho, err);   // null + err without SDL's offscreen driver
//   engine.LoadSceneNow(0);  hb->Start();
//   while (!hb->CapReached()) hb->Frame();
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tc {

class Engine;
class SdlBackend;

struct HeadlessOptions {
    double fixedDt = 1.0 / 60;                // real seconds per frame
    std::optional<double> seconds;            // cap on real time since start, seconds
    std::filesystem::path screenshotDir;      // empty: no pictures are drawn at all
};

class HeadlessBackend {
public:
    // Opens the offscreen renderer when screenshots are asked for (before the first
    // scene loads, so that canvases fit its viewport from the start) and creates the
    // screenshot directory.
    static std::unique_ptr<HeadlessBackend> Open(Engine& engine, const HeadlessOptions& o, std::string& error);
    ~HeadlessBackend();

    // Call once the first scene is in place: its screenshot.
    void Start();
    // One frame of fixedDt: the engine steps, the wall clock advances when it is
    // simulated (a host clock moves by itself), and a scene change is photographed.
    void Frame();
    // True once real time is within half a frame of the cap (never without one).
    bool CapReached() const;

    bool takesScreenshots() const { return shots_ != nullptr; }
    // Draws the current state to "<screenshotDir>/<name>.png"; a failure is logged
    // as an error. Only when takesScreenshots().
    void Shot(const std::string& name);

    double fixedDt() const { return options_.fixedDt; }

private:
    HeadlessBackend(Engine& engine, HeadlessOptions o);
    void SceneShot();

    Engine& engine_;
    HeadlessOptions options_;
    std::unique_ptr<SdlBackend> shots_;
    std::string lastScene_;
    int sceneShots_ = 0;
};

}  // namespace tc
