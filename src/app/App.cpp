#include "app/App.h"

#include <cstdlib>
#include <iostream>

#include "app/BackKey.h"
#include "app/FrameLoop.h"
#include "app/ScriptRunner.h"
#include "app/ServiceHooks.h"
#include "app/Solver.h"
#include "app/TypeRegistration.h"

#include <random>
#include "platform/audio/AudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlTextMetrics.h"
#include "platform/core/Asset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/data/AppData.h"
#include "platform/data/BuildList.h"
#include "platform/data/Validator.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/MainThread.h"

namespace tc::app {

void ConfigureServices(const Options& o) {
    RegisterAllTypes();
    Assets::SetRoot(o.assets);
    if (!o.dataDir.empty()) AppData::SetDir(o.dataDir);
    Log::SetCapture(false);
    Trace::SetCapture(false);
    Log::OpenFile(AppData::Dir() / "tiny-clinic.log");
    if (!o.trace.empty()) Trace::Open(o.trace);
    if (o.headless) {
        // Deterministic runs: worker results arrive at a frame that does not depend
        // on the host's speed, and links are recorded, not opened.
        MainThread::WaitForWorkers(true);
        DeviceBridge::SetLaunchOpener(false);
    }
    if (o.offline) DeviceBridge::SetReachable(false);
    // Headless runs repeat exactly; a player's game gets fresh numbers each run.
    Random::InitState(o.headless || o.seedGiven ? o.seed : static_cast<unsigned>(std::random_device{}()));
    // Headless, the wall clock moves only with simulated real time; a player's is the host's.
    if (o.headless) WallClock::UseSimulated(o.clock.empty() ? DateTime::Now() : DateTime::Parse(o.clock));
}

int RunValidate(const Options& o) {
    RegisterAllTypes();
    InstallSdlTextMetrics();  // dialogue lines are measured as the renderer wraps them
    int bad = ValidateAssets(o.assets, std::cout);
    if (bad == 0) std::cout << "validate: every scene and template under " << o.assets << " loads\n";
    return bad == 0 ? kOk : kError;
}

std::unique_ptr<HeadlessBackend> OpenHeadlessBackend(const HeadlessOptions& ho, std::string& error) {
    std::unique_ptr<Backend> painter;
    if (!ho.screenshotDir.empty()) {
        std::string sdlError;
        painter = SdlBackend::OpenOffscreen(sdlError);
        if (!painter) {
            error = "screenshots need SDL's offscreen driver: " + sdlError;
            return nullptr;
        }
    }
    return HeadlessBackend::Open(ho, std::move(painter), error);
}

namespace {

// What a backend gives the engine's services for the run: the sound device, the
// clipboard and the link opener; taken back before the backend goes.
class BackendServices {
public:
    explicit BackendServices(Backend& b) {
        std::string error;
        if (auto device = b.OpenAudioDevice(error))
            AudioDevice::Set(std::move(device));
        else
            Log::Warning("audio: no sound device (" + error + "); the game goes on silent");
        DeviceBridge::SetDesktopCalls({[&b](const std::string& url, std::function<void(bool)> done) { b.OpenUrl(url, std::move(done)); },
                                       [&b](const std::string& text) { return b.CopyText(text); }});
    }
    ~BackendServices() {
        DeviceBridge::SetDesktopCalls({});
        AudioDevice::Set(nullptr);  // a mixer closes before its backend does
    }
    BackendServices(const BackendServices&) = delete;
    BackendServices& operator=(const BackendServices&) = delete;
};

}  // namespace

int RunHeadless(const Options& o) {
    Engine engine;
    ConfigureServices(o);
    HeadlessOptions ho;
    ho.fixedDt = o.fixedDt;
    ho.seconds = o.seconds;
    ho.screenshotDir = o.screenshotDir;
    std::string error;
    auto backend = OpenHeadlessBackend(ho, error);
    if (!backend) {
        std::cerr << "tiny-clinic: " << error << "\n";
        return kError;
    }
    BackendServices services(*backend);
    BuildList::Install(engine);
    engine.LoadSceneNow(0);
    FrameLoop loop(engine, *backend);
    auto frame = [&] { loop.Frame(); };
    auto capReached = [&] { return backend->Finished(engine); };
    ScriptHooks hooks;
    hooks.frame = frame;
    hooks.capReached = capReached;
    if (backend->takesScreenshots()) hooks.shot = [&](const std::string& name) { backend->Shot(name); };
    InstallServiceHooks(hooks, engine, o);
    try {
        // A script first, then autoplay: neither option is dropped for the other.
        if (!o.script.empty()) {
            ScriptRunner runner(engine, o.fixedDt, hooks);
            runner.RunFile(o.script);
        }
        if (o.autoplay && !engine.quitRequested() && !capReached()) {
            Solver solver(engine, frame, capReached);
            solver.SetPace(o.reaction, o.dragSpeed);
            solver.Autoplay();
        }
        if (o.script.empty() && !o.autoplay) loop.Run();
    } catch (const SolverStuck& e) {
        std::cerr << "tiny-clinic: " << e.what() << "\n";
        engine.SetFocus(false);
        return kSolverStuck;
    } catch (const ScriptError& e) {
        std::cerr << "tiny-clinic: " << e.what() << "\n";
        engine.SetFocus(false);
        return kScriptError;
    }
    if (!engine.quitRequested()) engine.SetFocus(false);  // the end of a run is a quit: the record is saved
    return kOk;
}

}  // namespace tc::app

namespace tc::app {

namespace {

// Xlib ends the process from inside a draw (exit(1)) when the display connection or
// the window is lost under the game; the player's progress is saved on the way out.
Engine* gDesktopEngine = nullptr;

void SaveOnUnplannedExit() {
    if (gDesktopEngine) gDesktopEngine->SetFocus(false);
}

struct DesktopExitSave {
    explicit DesktopExitSave(Engine& e) {
        static const bool registered = std::atexit(SaveOnUnplannedExit) == 0;
        if (registered) gDesktopEngine = &e;
    }
    ~DesktopExitSave() { gDesktopEngine = nullptr; }
};

}  // namespace

int RunDesktop(const Options& o) {
    BackendOptions bo;
    bo.width = o.windowWidth;
    bo.height = o.windowHeight;
    bo.sizeGiven = o.windowGiven;
    bo.fullscreen = o.fullscreen;
    // The engine first: the backend sets its screen and its desktop calls, and goes before it.
    Engine engine;
    ConfigureServices(o);
    bo.icon = Assets::Resolve("sprites/app_icon.svg");
    bo.appId = TC_APP_ID;
    bo.windowStateFile = AppData::Dir() / "window.json";
    std::string error;
    auto sdl = SdlBackend::Open(bo, error);
    if (!sdl) {
        std::cerr << "tiny-clinic: " << error << "\n"
                  << "tiny-clinic: without a display, run the game headless instead:\n"
                  << "  ./dev run --headless --seconds 60 --trace trace.jsonl\n"
                  << "  (or: tiny-clinic --assets " << o.assets << " --headless --seconds 60 --trace trace.jsonl)\n";
        return kError;
    }
    sdl->onBack = OnBackKey;
    BackendServices services(*sdl);
    BuildList::Install(engine);
    engine.LoadSceneNow(0);
    DesktopExitSave exitSave(engine);
    FrameLoop(engine, *sdl).Run();
    return kOk;
}

}  // namespace tc::app
