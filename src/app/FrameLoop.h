#pragma once
// The one frame loop of every run, desktop or headless: the backend's frame time,
// its events, a step of the engine, the draw and the present. The script runner,
// the solver and tests step it frame by frame; a plain run goes until the engine
// quits or the backend is finished.
//
//   FrameLoop loop(engine, backend);   // the first scene already loaded
//   loop.Run();
#include "platform/backend/Backend.h"

namespace tc {
class Engine;
}

namespace tc::app {

class FrameLoop {
public:
    // Starts the backend on the loaded scene (its first screenshot, its frame timer).
    FrameLoop(Engine& engine, Backend& backend);

    // One frame; nothing after the events when they asked the engine to quit.
    void Frame();
    // Frames until the engine quits or the backend is finished.
    void Run();
    bool finished() const;

    Backend& backend() { return backend_; }

private:
    Engine& engine_;
    Backend& backend_;
};

}  // namespace tc::app
