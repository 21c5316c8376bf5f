/*
 * Checks what the device bridge hands to the desktop and what it reports back, covering links,
 * shared text, device facts, memory information and toasts. Settings supply the configuration, and
 * outcomes are read from return values and from the captured "url" and "toast" trace events. The
 * launch opener is off by default here; tests that turn it on install lambdas as desktop calls.
 * Those tests reset both at their end, because the lambdas refer to local variables that die with
 * the test.
 */
#include "platform/services/DeviceBridge.h"

#include <sys/stat.h>

#include <chrono>

#include "platform/data/File.h"
#include "platform/services/ServiceTest.h"
#include "platform/ui/OverlayLayer.h"

namespace tc::test {
namespace {

using DeviceBridgeTest = ServiceTest;

TEST_F(DeviceBridgeTest, OnlyWebLinksAndTheStoreSchemeAreOpened) {
    Settings::Set("storeScheme", "market");
    // The scheme matches in either letter case. Whitespace inside the link, a leading dash, a
    // missing host or an empty text is enough for a refusal.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=x&referrer=utm_source%3Dabc", true},
        {"HTTP://store.example/", true},
        {"market://details?id=com.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://store.example/a b", false},
        {"https://store.example/a\n;rm -rf ~", false},
        {"-https://store.example", false},
        {"https://", false},
        {"", false},
    };
    for (auto& [url, allowed] : cases) {
        // Captured events add up, so they are dropped before each link; the count below is then 1
        // or 0 for this link alone. An accepted link is traced even though the opener is off.
        Trace::ClearCaptured();
        EXPECT_EQ(DeviceBridge::OpenURL(url), allowed) << url;
        EXPECT_EQ(Urls().size(), allowed ? 1u : 0u) << url;
    }
    // The store scheme is accepted only while it is configured: with the setting emptied, the
    // market link that passed above is refused.
    Settings::Set("storeScheme", "");
    EXPECT_FALSE(DeviceBridge::OpenURL("market://details?id=com.example"));
}

TEST_F(DeviceBridgeTest, DeviceFactsComeFromSettingsAndTheOfflineOverrideWins) {
    Settings::Set("networkReachable", true);
    Settings::Set("packageId", "com.example.app");
    EXPECT_TRUE(DeviceBridge::IsNetworkReachable());
    // The setting still says true at this point, so a false answer can come only from the
    // override.
    DeviceBridge::SetReachable(false);
    EXPECT_FALSE(DeviceBridge::IsNetworkReachable());
    DeviceBridge::ClearReachableOverride();
    Settings::Set("networkReachable", false);
    EXPECT_FALSE(DeviceBridge::IsNetworkReachable());
    EXPECT_EQ(DeviceBridge::PackageId(), "com.example.app");
    EXPECT_EQ(DeviceBridge::Platform(), "android");
    EXPECT_EQ(DeviceBridge::MemInfoPath(), "/proc/meminfo");
}

TEST_F(DeviceBridgeTest, ShareAndLinksGoThroughTheDesktopAndSayWhatHappened) {
    std::vector<std::string> opened, copied;
    // Captured by reference below, so changing it later makes the already installed clipboard call
    // report failure.
    bool copies = true;
    // Yields an empty text when no toast was traced, because back() on an empty list is undefined.
    auto lastToast = [] { auto t = Trace::EventsOf("toast"); return t.empty() ? std::string() : t.back()["msg"].get<std::string>(); };
    DeviceBridge::SetDesktopCalls({[&](const std::string& u, std::function<void(bool)> done) {
                                       opened.push_back(u);
                                       done(true);
                                   },
                                   [&](const std::string& t) { copied.push_back(t); return copies; }});
    DeviceBridge::ShareText("Play Tiny Clinic!");
    EXPECT_TRUE(copied.empty()) << "the opener is off in tests: nothing leaves the process";
    EXPECT_EQ(lastToast(), "Nothing to share with on this device");

    DeviceBridge::SetLaunchOpener(true);
    DeviceBridge::ShareText("Play Tiny Clinic!");
    EXPECT_EQ(copied, std::vector<std::string>{"Play Tiny Clinic!"});
    EXPECT_EQ(lastToast(), "Copied to the clipboard");
    // From here the clipboard call still receives the text but answers false, and the toast must
    // follow that answer, not the attempt.
    copies = false;
    DeviceBridge::ShareText("again");
    EXPECT_EQ(lastToast(), "Nothing to share with on this device") << "a failed copy is not reported as done";
    EXPECT_TRUE(DeviceBridge::OpenURL("https://store.example/app"));
    EXPECT_FALSE(DeviceBridge::OpenURL("file:///etc/passwd"));
    // One entry proves that the refused file link never got as far as the desktop call.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});

    // The installed lambdas hold references to opened, copied and copies, so they must be gone
    // before this test returns.
    DeviceBridge::SetDesktopCalls({});
    DeviceBridge::SetLaunchOpener(false);
}

// A setting may name any path: a pipe nobody writes to or an endless device must
// not hold the main thread, and a regular file is read only up to its bound.
TEST_F(DeviceBridgeTest, MemoryInfoIsReadWithoutBlockingFromRegularFilesOnly) {
    const auto fifo = data_ / "meminfo.fifo";
    // Opening a pipe for reading in the ordinary blocking way waits until someone opens it for
    // writing, which nobody does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto big = data_ / "meminfo.big";
    // The filler is 1 MiB, sixteen times the 64 KiB bound checked below, and the useful line
    // stands first so that a cut text still holds it.
    File::WriteAllText(big, "MemAvailable: 1234 kB\n" + std::string(1 << 20, 'x'));
    struct Case {
        std::string path;
        bool readable;
    };
    // The two devices never reach an end of file, and the directory and the missing path have no
    // content to give. These must come back as an empty optional, not as an exception.
    for (const Case& c : {Case{fifo.string(), false}, Case{"/dev/urandom", false}, Case{"/dev/zero", false},
                          Case{data_.path().string(), false}, Case{(data_ / "missing").string(), false},
                          Case{big.string(), true}, Case{"/proc/meminfo", true}}) {
        SCOPED_TRACE(c.path);
        Settings::Set("memInfoPath", c.path);
        const auto start = std::chrono::steady_clock::now();
        const auto text = DeviceBridge::ReadMemoryInfo();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ASSERT_EQ(text.has_value(), c.readable);
        if (text) {
            EXPECT_LE(text->size(), 64u * 1024);
        }
    }
    Settings::Set("memInfoPath", big.string());
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(DeviceBridge::ReadMemoryInfo()->rfind("MemAvailable: 1234 kB", 0), 0u);
}

TEST_F(DeviceBridgeTest, AToastWithAnyBytesIsShownAndTraced) {
    const auto file = data_ / "trace.jsonl";
    // The untraced pass comes first and writes no file, which leaves a single event in the file
    // for the parse after the loop.
    for (bool traced : {false, true}) {
        SCOPED_TRACE(traced ? "traced" : "untraced");
        Trace::ClearCaptured();
        if (traced) Trace::Open(file);
        // 0xFF cannot occur in UTF-8, and 0xC3 begins a two-byte character that the text ends
        // before completing. Each is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD; left as
        // they are, they could not be written as valid JSON.
        DeviceBridge::ShowToast("bad \xFF byte \xC3");
        Trace::Close();
        ASSERT_EQ(Trace::EventsOf("toast").size(), 1u);
    }
    const std::string line = File::ReadAllText(file);
    const auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["msg"], "bad \xEF\xBF\xBD byte \xEF\xBF\xBD");
}

// A desktop without a browser or a graphical session: the opener says it failed, and
// the player is told on screen where the link leads, with the link on the clipboard.
TEST_F(DeviceBridgeTest, ALinkTheDesktopCannotOpenIsShownInAToastAndCopied) {
    const std::string url = "https://store.example/apps/details?id=com.example.vet&referrer=utm_source%3DTCD_icon_MainMenu";
    struct Case {
        bool hasOpener, opens, copies;
        std::string toast;  // empty: none
    };
    const Case cases[] = {
        {true, true, true, ""},
        {true, false, true, "The link could not be opened. It leads to:\n" + url + "\n(copied to the clipboard)"},
        {true, false, false, "The link could not be opened. It leads to:\n" + url},
        {false, false, true, "The link could not be opened. It leads to:\n" + url + "\n(copied to the clipboard)"},
    };
    DeviceBridge::SetLaunchOpener(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        Trace::ClearCaptured();
        std::vector<std::string> copied;
        // Built anew for each case; without an opener, openUrl stays an empty function, and that
        // has to count as a failed opening.
        DeviceBridge::DesktopCalls calls;
        if (c.hasOpener)  // answers later, on the main thread, as the real one does
            calls.openUrl = [&c](const std::string&, std::function<void(bool)> done) {
                // The answer runs after openUrl has returned, so the callback and the result are
                // copied into the posted task.
                MainThread::Post([done, ok = c.opens] { done(ok); });
            };
        calls.copyText = [&](const std::string& t) {
            copied.push_back(t);
            return c.copies;
        };
        DeviceBridge::SetDesktopCalls(calls);
        // True even in the cases that fail later: the return value says that the link was
        // accepted, while the desktop's answer arrives only in a following frame.
        EXPECT_TRUE(DeviceBridge::OpenURL(url));
        Frames(2);
        auto toasts = Trace::EventsOf("toast");
        if (c.toast.empty()) {
            EXPECT_TRUE(toasts.empty());
            EXPECT_TRUE(copied.empty());
        } else {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0]["msg"], c.toast);
            EXPECT_EQ(OverlayLayer::CurrentToast(), c.toast);
            EXPECT_EQ(copied, std::vector<std::string>{url});
        }
        Seconds(6);  // the toast has gone
    }
    DeviceBridge::SetDesktopCalls({});
    DeviceBridge::SetLaunchOpener(false);
}

}  // namespace
}  // namespace tc::test
