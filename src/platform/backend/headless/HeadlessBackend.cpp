#include "platform/backend/headless/HeadlessBackend.h"

#include <system_error>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

namespace tc {

HeadlessBackend::HeadlessBackend(Engine& engine, HeadlessOptions o) : engine_(engine), options_(std::move(o)) {}
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<HeadlessBackend> HeadlessBackend::Open(Engine& engine, const HeadlessOptions& o, std::string& error) {
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend(engine, o));
    if (o.screenshotDir.empty()) return b;
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
    if (ec) {
        error = "cannot create the screenshot directory " + o.screenshotDir.string() + ": " + ec.message();
        return nullptr;
    }
    BackendOptions bo;
    bo.offscreen = true;
    bo.audio = false;  // sounds stay with the recording device
    std::string sdlError;
    b->shots_ = SdlBackend::Open(bo, sdlError);
    if (!b->shots_) {
        error = "screenshots need SDL's offscreen driver: " + sdlError;
        return nullptr;
    }
    return b;
}

void HeadlessBackend::Start() {
    lastScene_ = engine_.activeScene().name();
    SceneShot();
}

void HeadlessBackend::Frame() {
    engine_.Step(options_.fixedDt);
    if (WallClock::simulated()) WallClock::Advance(options_.fixedDt);
    if (engine_.activeScene().name() != lastScene_) {
        lastScene_ = engine_.activeScene().name();
        SceneShot();
    }
}

bool HeadlessBackend::CapReached() const {
    return options_.seconds && engine_.unscaledTime() + options_.fixedDt / 2 >= *options_.seconds;
}

void HeadlessBackend::SceneShot() {
    if (shots_) Shot("scene-" + std::to_string(sceneShots_++) + "-" + lastScene_);
}

void HeadlessBackend::Shot(const std::string& name) {
    if (!shots_) {
        Log::Error("screenshot " + name + ": no screenshot directory was given");
        return;
    }
    std::string error;
    auto file = options_.screenshotDir / (name + ".png");
    if (!shots_->SaveScreenshot(file, error)) Log::Error("screenshot " + file.string() + ": " + error);
}

}  // namespace tc
