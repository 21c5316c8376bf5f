/*
 * Pins down the order in which the frame loop calls its backend and the points at which it stops.
 * A recording backend tags each call with the engine's frame count, which shows where the engine
 * step falls among the calls. One test drives two frames by hand; the other lets the loop run
 * until a quit request or the backend ends it.
 */
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// A backend that writes down what the loop asks of it, and what the engine had
// stepped by then.
class Recorder : public Backend {
public:
    explicit Recorder(Engine& e) : engine_(e) {}
    std::vector<std::string> calls;
    int quitAtEvents = -1;    // the events of this frame (from 0) ask to quit
    int finishedAfter = -1;   // Finished() once this many frames have stepped

    void Start(Engine&) override { Note("start"); }
    double FrameTime() override {
        Note("time");
        // A quarter is exact in binary, so two frames add up to exactly 0.5.
        return 0.25;
    }
    void PumpEvents(Engine& e) override {
        Note("events");
        // The count is compared before it goes up, so 0 quits at the first pump and the default -1
        // never matches.
        if (events_++ == quitAtEvents) e.RequestQuit();
    }
    void Draw() override { Note("draw"); }
    void Present(Engine&) override { Note("present"); }
    bool SaveScreenshot(const std::filesystem::path&, std::string&) override { return false; }
    std::unique_ptr<AudioDevice> OpenAudioDevice(std::string&) override { return nullptr; }
    bool CopyText(const std::string&) override { return false; }
    void OpenUrl(const std::string&, std::function<void(bool)>) override {}
    bool Finished(const Engine& e) const override { return finishedAfter >= 0 && e.frameCount() >= finishedAfter; }

private:
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(engine_.frameCount())); }
    Engine& engine_;
    int events_ = 0;
};

class FrameLoopTest : public test::EngineTest {};

TEST_F(FrameLoopTest, AFrameIsTimeEventsStepDrawPresentInThatOrder) {
    Recorder b(*engine);
    app::FrameLoop loop(*engine, b);
    loop.Frame();
    loop.Frame();
    // The count changes between events@0 and draw@1, which places the step there. Start appears
    // once although Frame is called twice.
    EXPECT_EQ(b.calls, (std::vector<std::string>{"start@0", "time@0", "events@0", "draw@1", "present@1", "time@1", "events@1",
                                                 "draw@2", "present@2"}));
    EXPECT_DOUBLE_EQ(engine->unscaledTime(), 0.5) << "each step by the backend's frame time";
}

TEST_F(FrameLoopTest, RunStopsAtAQuitFromTheEventsOrWhenTheBackendIsFinished) {
    struct Case { int quitAtEvents, finishedAfter; long long frames; const char* last; };
    // With a quit at events 3, pumps 0 to 2 are each followed by a step, and the fourth pump ends
    // the run at events@3 with three frames. A backend finished after 5 still gets present@5, and
    // one finished after 0 sees only its start.
    for (Case c : {Case{3, -1, 3, "events@3"}, Case{0, -1, 0, "events@0"}, Case{-1, 5, 5, "present@5"}, Case{-1, 0, 0, "start@0"}}) {
        SCOPED_TRACE(testing::Message() << "quit at events " << c.quitAtEvents << ", finished after " << c.finishedAfter);
        // Each case needs a new engine, as the frame count and a quit request belong to the engine
        // and would carry over.
        engine = std::make_unique<Engine>();
        Recorder b(*engine);
        b.quitAtEvents = c.quitAtEvents;
        b.finishedAfter = c.finishedAfter;
        app::FrameLoop(*engine, b).Run();
        EXPECT_EQ(engine->frameCount(), c.frames);
        EXPECT_EQ(b.calls.back(), c.last) << "a quit asked by the events steps, draws and presents nothing after it";
    }
}

}  // namespace
}  // namespace tc
