#include "app/App.h"

#include <iostream>

#include "app/BackKey.h"
#include "app/TypeRegistration.h"
#include "platform/backend/sdl/SdlBackend.h"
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

namespace tc::app {

void ConfigureServices(const Options& o) {
    Assets::SetRoot(o.assets);
    if (!o.dataDir.empty()) AppData::SetDir(o.dataDir);
    Log::SetCapture(false);
    Trace::SetCapture(false);
    Log::OpenFile(AppData::Dir() / "tiny-clinic.log");
    if (!o.trace.empty()) Trace::Open(o.trace);
    Random::InitState(o.seed);
    if (o.headless) {
        // Deterministic runs: the wall clock moves only with simulated real time.
        WallClock::UseSimulated(o.clock.empty() ? DateTime::Now() : DateTime::Parse(o.clock));
    } else {
        WallClock::UseHost();
    }
    RegisterAllTypes();
}

int RunValidate(const Options& o) {
    RegisterAllTypes();
    int bad = ValidateAssets(o.assets, std::cout);
    if (bad == 0) std::cout << "validate: every scene and template under " << o.assets << " loads\n";
    return bad == 0 ? kOk : kError;
}

int RunHeadless(const Options& o) {
    Engine engine;
    BuildList::Install(engine);
    engine.LoadSceneNow(0);
    double cap = o.seconds.value_or(-1);
    while (!engine.quitRequested() && (cap < 0 || engine.unscaledTime() + o.fixedDt / 2 < cap)) {
        engine.Step(o.fixedDt);
        WallClock::Advance(o.fixedDt);
    }
    engine.SetFocus(false);  // quitting is a focus loss: the record is saved
    return kOk;
}

}  // namespace tc::app

namespace tc::app {

int RunDesktop(const Options& o) {
    BackendOptions bo;
    std::string error;
    auto sdl = SdlBackend::Open(bo, error);
    if (!sdl) {
        std::cerr << "tiny-clinic: " << error << "\n"
                  << "tiny-clinic: without a display, run the game headless instead:\n"
                  << "  tiny-clinic --headless --seconds 60 --trace trace.jsonl\n";
        return kError;
    }
    sdl->onBack = OnBackKey;
    Engine engine;
    BuildList::Install(engine);
    engine.LoadSceneNow(0);
    sdl->FrameTime();
    while (!engine.quitRequested()) {
        sdl->PumpEvents(engine);
        if (engine.quitRequested()) break;
        engine.Step(sdl->FrameTime());
        sdl->Render();
    }
    return kOk;
}

}  // namespace tc::app
