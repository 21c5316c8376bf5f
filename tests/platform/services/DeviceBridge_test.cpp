#include "platform/services/DeviceBridge.h"

#include "platform/services/ServiceTest.h"
#include "platform/ui/OverlayLayer.h"

namespace tc::test {
namespace {

using DeviceBridgeTest = ServiceTest;

TEST_F(DeviceBridgeTest, OnlyWebLinksAndTheStoreSchemeAreOpened) {
    Settings::Set("storeScheme", "market");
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
        Trace::ClearCaptured();
        EXPECT_EQ(DeviceBridge::OpenURL(url), allowed) << url;
        EXPECT_EQ(Urls().size(), allowed ? 1u : 0u) << url;
    }
    Settings::Set("storeScheme", "");
    EXPECT_FALSE(DeviceBridge::OpenURL("market://details?id=com.example"));
}

TEST_F(DeviceBridgeTest, DeviceFactsComeFromSettingsAndTheOfflineOverrideWins) {
    Settings::Set("networkReachable", true);
    Settings::Set("packageId", "com.example.app");
    EXPECT_TRUE(DeviceBridge::IsNetworkReachable());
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
    bool copies = true;
    auto lastToast = [] { auto t = Trace::EventsOf("toast"); return t.empty() ? std::string() : t.back()["msg"].get<std::string>(); };
    DeviceBridge::SetDesktopCalls({[&](const std::string& u) { opened.push_back(u); return true; },
                                   [&](const std::string& t) { copied.push_back(t); return copies; }});
    DeviceBridge::ShareText("Play Tiny Clinic!");
    EXPECT_TRUE(copied.empty()) << "the opener is off in tests: nothing leaves the process";
    EXPECT_EQ(lastToast(), "Nothing to share with on this device");

    DeviceBridge::SetLaunchOpener(true);
    DeviceBridge::ShareText("Play Tiny Clinic!");
    EXPECT_EQ(copied, std::vector<std::string>{"Play Tiny Clinic!"});
    EXPECT_EQ(lastToast(), "Copied to the clipboard");
    copies = false;
    DeviceBridge::ShareText("again");
    EXPECT_EQ(lastToast(), "Nothing to share with on this device") << "a failed copy is not reported as done";
    EXPECT_TRUE(DeviceBridge::OpenURL("https://store.example/app"));
    EXPECT_FALSE(DeviceBridge::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});

    DeviceBridge::SetDesktopCalls({});
    DeviceBridge::SetLaunchOpener(false);
}

}  // namespace
}  // namespace tc::test
