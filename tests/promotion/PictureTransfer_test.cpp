// Promotion pictures over a real HTTP server on loopback that sends them as a
// field network would: at once, trickling, steadily for long, late, or never.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "promotion/PromotionScene.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hooks (its header does not come with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace tc::test {
namespace {

using Clock = std::chrono::steady_clock;

// The largest single allocation while armed (ASan builds only: its malloc hooks).
std::atomic<bool> gArmed{false};
std::atomic<size_t> gLargest{0};
#if defined(__SANITIZE_ADDRESS__)
void OnMalloc(const volatile void*, size_t size) {
    if (!gArmed) return;
    size_t seen = gLargest.load();
    while (size > seen && !gLargest.compare_exchange_weak(seen, size)) {
    }
}
void OnFree(const volatile void*) {}
bool InstallAllocationWatch() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
#else
bool InstallAllocationWatch() { return false; }
#endif

enum class Expect {
    Accepted,         // the item is listed with the picture's size
    Refused,          // skipped without a sprite, said in the log
    CutAndRetried,    // given up as stalled, then asked for again
    EndedByTheCap,    // the run's wait cap ends it as a timeout
};

struct Case {
    const char* name;
    int width, height;
    size_t bytes;          // the whole answer
    size_t chunk;          // bytes per send
    double every;          // host seconds between sends
    double firstByteAfter; // host seconds before anything is sent
    bool stall;            // sends the headers, then nothing
    bool waitForWorkers;   // headless: frames wait for workers
    double cap;            // setting networkWaitCapSeconds
    Expect expect;
    double hostLimit;      // host seconds the case may take
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PictureTransferTest : public PromotionScene, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PromotionScene::SetUp();
        const Case& c = GetParam();
        picture_ = FakePng(c.width, c.height, c.bytes);
        server_.Get("/pic", [this, c](const httplib::Request&, httplib::Response& res) {
            ++gets_;
            res.set_content_provider(picture_.size(), "image/png",
                                     [this, c](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0 && !Pause(c.firstByteAfter)) return false;
                                         if (c.stall) return Pause(1e9);
                                         const size_t n = std::min(c.chunk, picture_.size() - offset);
                                         if (!sink.write(picture_.data() + offset, n)) return false;
                                         return offset + n >= picture_.size() || Pause(c.every);
                                     });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });  // bound: connections wait for it
        Settings::Set("networkWaitCapSeconds", c.cap);
        MainThread::WaitForWorkers(c.waitForWorkers);
        answer = nlohmann::json{{"UTM_Data",
                                 {{{"title", "Wide"}, {"file", "http://127.0.0.1:" + std::to_string(port_) + "/pic"},
                                   {"link", "com.example.wide"}, {"type", "icon"}, {"screen", {"MainMenu"}},
                                   {"duration", 4}}}}}
                     .dump();
    }
    void TearDown() override {
        stop_ = true;  // a sender still waiting gives up, so the transfer ends at once
        server_.stop();
        thread_.join();
        PromotionScene::TearDown();
    }
    // Sleeps, false when the test is ending.
    bool Pause(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until)
            if (stop_) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !stop_;
    }
    // Frames until done() or the host limit; in a window run each frame takes its 1/60 s.
    int FramesUntil(const std::function<bool()>& done, double hostLimit, bool paced) {
        const auto end = Clock::now() + std::chrono::duration<double>(hostLimit);
        int frames = 0;
        while (!done() && Clock::now() < end) {
            const auto start = Clock::now();
            engine->Step(kDt);
            ++frames;
            if (paced) std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
        }
        return frames;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string picture_;
    std::atomic<int> gets_{0};
    std::atomic<bool> stop_{false};
};

TEST_P(PictureTransferTest, ThePictureEndsAsTheNetworkDeserves) {
    const Case& c = GetParam();
    const bool watch = c.expect == Expect::Refused && InstallAllocationWatch();
    gLargest = 0;
    gArmed = watch;
    MakeModule();
    const auto start = Clock::now();
    auto listed = [] { return !Titles(UTM::UTM_Type::icon).empty(); };
    auto host = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    switch (c.expect) {
        case Expect::Accepted: {
            const int frames = FramesUntil(listed, c.hostLimit, !c.waitForWorkers);
            ASSERT_TRUE(listed()) << "not listed after " << host() << " s";
            const auto& item = UTM::UTM_Handler::GetList(UTM::UTM_Type::icon)->front();
            EXPECT_EQ(item.sprite->textureWidth(), c.width);
            EXPECT_EQ(item.sprite->textureHeight(), c.height);
            EXPECT_EQ(gets_, 1);  // never cut and fetched again
            const double sending = (std::ceil(double(c.bytes) / double(c.chunk)) - 1) * c.every;
            EXPECT_GE(host(), sending) << "the picture took as long as it was sent";
            EXPECT_EQ(LogCount("Network Connection Error"), 0);
            // A window run draws on while the answer is on its way: frames of their own length.
            if (!c.waitForWorkers) {
                EXPECT_GT(frames, static_cast<int>(c.firstByteAfter * 60 * 0.7)) << frames;
            }
            break;
        }
        case Expect::Refused: {
            FramesUntil([] { return LogCount("is too large; skipped") > 0; }, c.hostLimit, false);
            gArmed = false;
            EXPECT_EQ(LogCount("Picture 0 is too large; skipped"), 1);
            EXPECT_FALSE(listed());
            if (watch) {
                EXPECT_GT(gLargest.load(), 0u) << "the watch saw nothing";
                EXPECT_LT(gLargest.load(), size_t{16} << 20) << "a large allocation for a refused picture";
            }
            break;
        }
        case Expect::CutAndRetried: {
            // Frames go on meanwhile (a window run), so the retry is seen when it starts.
            FramesUntil([&] { return gets_ >= 2; }, c.hostLimit, true);
            EXPECT_EQ(gets_, 2) << "after " << host() << " s";
            EXPECT_EQ(LogCount("Network Connection Error (retry - 1 time(s)). Error: "), 1);
            EXPECT_GE(host(), 14.0);  // the low-speed window, not sooner
            EXPECT_FALSE(listed());
            break;
        }
        case Expect::EndedByTheCap: {
            FramesUntil([] { return LogCount("Analytics:UTM_TextureRequest_Error") > 0; }, c.hostLimit, false);
            EXPECT_EQ(LogCount("Analytics:UTM_TextureRequest_Error"), 1) << "after " << host() << " s";
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "s of host time for the network"));
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Timeout was reached"));
            bool traced = false;
            for (auto& e : Trace::EventsOf("log"))
                traced |= e["msg"].get<std::string>().find("s of host time for the network") != std::string::npos;
            EXPECT_TRUE(traced);
            EXPECT_LT(host(), c.cap + 5);  // the cap and the give-up, not the stall
            EXPECT_FALSE(listed());
            break;
        }
    }
}

// Sizes: a 16 KB full-screen picture; a header that claims 60 000 x 60 000 in 4 KB.
const Case kCases[] = {
    {"FullScreenPictureAccepted", 1440, 2560, 16 << 10, 16 << 10, 0, 0, false, true, 20, Expect::Accepted, 10},
    {"LargestSideAccepted", 4096, 4096, 64 << 10, 64 << 10, 0, 0, false, true, 20, Expect::Accepted, 10},
    {"HugeHeaderRefusedUndecoded", 60000, 60000, 4 << 10, 4 << 10, 0, 0, false, true, 20, Expect::Refused, 10},
    {"TrickleBelowTheLimitCutAndRetried", 64, 64, 64 << 10, 200, 1, 0, false, false, 300, Expect::CutAndRetried, 40},
    {"SteadyForFortySecondsFinishes", 64, 64, 172 << 10, 4 << 10, 1, 0, false, true, 300, Expect::Accepted, 70},
    {"LateAnswerWhileFramesGoOn", 320, 50, 8 << 10, 8 << 10, 0, 2, false, false, 20, Expect::Accepted, 10},
    {"HeadlessCapEndsAStall", 64, 64, 8 << 10, 8 << 10, 0, 0, true, true, 2, Expect::EndedByTheCap, 20},
};

INSTANTIATE_TEST_SUITE_P(Loopback, PictureTransferTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tc::test
