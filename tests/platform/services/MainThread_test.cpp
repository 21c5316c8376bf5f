#include "platform/services/MainThread.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace tc {
namespace {

// A worker reads the settings of the engine that started it and logs to that
// engine, whichever engine is current on the main thread meanwhile.
TEST(MainThreadWorld, AWorkerBelongsToTheEngineThatStartedIt) {
    Log::SetEcho(false);
    Engine a;
    Settings::Set("who", "a");
    MainThread::WaitForWorkers(true);  // a's next frame waits for its worker
    Engine b;  // the current engine from here on
    Settings::Set("who", "b");
    a.MakeCurrent();
    MainThread::RunOnWorker([] { Log::Info("a's worker read " + Settings::GetString("who")); });
    b.MakeCurrent();
    b.Step(1.0 / 60);
    a.Step(1.0 / 60);  // the worker's line reaches the log at a's frame
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "a's worker read a"));
    b.MakeCurrent();
    EXPECT_FALSE(Log::Contains(LogLevel::Log, "a's worker read")) << "b's log has a's line";
}

}  // namespace
}  // namespace tc
