/*
 * Runs the engine without a display: time moves by a fixed step, and output is kept in memory,
 * logged or passed to a second Backend, the painter. Open decides whether that painter is kept,
 * and the screenshot methods test for it. Start records the active scene's name, and Present
 * compares against it to find scene changes.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <system_error>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

namespace tc {

HeadlessBackend::HeadlessBackend(HeadlessOptions o) : options_(std::move(o)) {}
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<HeadlessBackend> HeadlessBackend::Open(const HeadlessOptions& o, std::unique_ptr<Backend> painter,
                                                       std::string& error) {
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend(o));
    if (o.screenshotDir.empty()) return b;
    if (!painter) {
        error = "screenshots need a painter, and none was given";
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
    if (ec) {
        error = "cannot create the screenshot directory " + o.screenshotDir.string() + ": " + ec.message();
        return nullptr;
    }
    // Stored only once the directory exists, so a non-null painter_ implies a directory to write
    // to.
    b->painter_ = std::move(painter);
    return b;
}

void HeadlessBackend::Start(Engine& engine) {
    lastScene_ = engine.activeScene().name();
    SceneShot();
}

void HeadlessBackend::Present(Engine& engine) {
    if (WallClock::simulated()) WallClock::Advance(options_.fixedDt);
    // Scenes are told apart by name alone, so reloading the active scene takes no new picture.
    if (engine.activeScene().name() != lastScene_) {
        lastScene_ = engine.activeScene().name();
        SceneShot();
    }
}

bool HeadlessBackend::Finished(const Engine& engine) const {
    // Half a frame absorbs rounding in the summed steps: with 1/60 and a cap of 1, a sum of
    // 0.99999 at frame 60 passes the limit of about 0.9917.
    return options_.seconds && engine.unscaledTime() + options_.fixedDt / 2 >= *options_.seconds;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& png, std::string& error) {
    if (!painter_) {
        error = "no screenshot directory was given";
        return false;
    }
    return painter_->SaveScreenshot(png, error);
}

std::unique_ptr<AudioDevice> HeadlessBackend::OpenAudioDevice(std::string&) {
    return std::make_unique<RecordingAudioDevice>();
}

bool HeadlessBackend::CopyText(const std::string& text) {
    clipboard_ = text;
    return true;
}

void HeadlessBackend::OpenUrl(const std::string& url, std::function<void(bool opened)> done) {
    if (!saidNoOpener_) Log::Warning("headless: no link opener; links are recorded, not opened");
    saidNoOpener_ = true;
    // The answer comes inside this call, before OpenUrl returns.
    if (done) done(false);
}

void HeadlessBackend::SceneShot() {
    // The running number keeps a revisited scene from overwriting its earlier picture.
    if (painter_) Shot("scene-" + std::to_string(sceneShots_++) + "-" + lastScene_);
}

void HeadlessBackend::Shot(const std::string& name) {
    std::string error;
    auto file = options_.screenshotDir / (name + ".png");
    if (!SaveScreenshot(file, error)) Log::Error("screenshot " + (painter_ ? file.string() : name) + ": " + error);
}

}  // namespace tc
