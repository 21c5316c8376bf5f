/*
 * Drives the engine and the backend in step, one frame at a time, until either of them ends the
 * run.
 */
#include "app/FrameLoop.h"

#include "platform/core/Engine.h"

namespace tc::app {

FrameLoop::FrameLoop(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) { backend_.Start(engine_); }

void FrameLoop::Frame() {
    const double dt = backend_.FrameTime();
    backend_.PumpEvents(engine_);
    if (engine_.quitRequested()) return;
    engine_.Step(dt);
    backend_.Draw();
    backend_.Present(engine_);
}

// Checked between frames, so Run on a finished loop runs none.
bool FrameLoop::finished() const { return engine_.quitRequested() || backend_.Finished(engine_); }

void FrameLoop::Run() {
    while (!finished()) Frame();
}

}  // namespace tc::app
