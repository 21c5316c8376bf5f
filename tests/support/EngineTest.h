#pragma once
// A fresh engine per test, quiet log, captured log and trace.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace tc::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        Trace::ClearCaptured();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override { engine.reset(); }
    void Frames(int n, double dt = 1.0 / 60) { engine->StepFrames(n, dt); }
    void Seconds(double s, double dt = 1.0 / 60) { engine->StepSeconds(s, dt); }

    std::unique_ptr<Engine> engine;
};

}  // namespace tc::test
