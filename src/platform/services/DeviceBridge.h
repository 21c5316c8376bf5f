#pragma once
// The device facts and calls the game asks of the phone: network reachability,
// memory information, package id and product name, the platform name, opening a
// link, a toast and sharing text. The facts come from settings ("networkReachable",
// "memInfoPath", "packageId", "productName", "platform"); the desktop build says
// "android" and gives the player what the Android calls would.
//
//   if (DeviceBridge::IsNetworkReachable()) ...
//   DeviceBridge::OpenURL("https://example.com/app?id=x");   // trace `url` {url}
//
// Links open only for http and https (or the store's own scheme, the setting
// "storeScheme", when set), through the desktop backend's opener, never through a
// shell. Headless runs only record them. What is set here (the reachability
// override, whether links launch, the desktop's calls) belongs to the running
// engine and goes with it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tc {

class DeviceBridge {
public:
    static bool IsNetworkReachable();
    // Overrides the setting for the rest of the run (`online`, `offline`, --offline).
    static void SetReachable(bool reachable);
    static void ClearReachableOverride();

    static std::filesystem::path MemInfoPath();  // "/proc/meminfo" unless set
    // The memory-information file's text (its first 64 KiB), read without blocking;
    // nullopt when it cannot be read or is not a regular file (a pipe, a device).
    static std::optional<std::string> ReadMemoryInfo();
    static std::string PackageId();
    static std::string ProductName();
    static std::string Platform();  // "android" unless set

    // False (and a warning) for a link of another scheme; true when it was handed
    // to the opener or recorded. When the opener fails (no browser, no graphical
    // desktop) a toast says so and where the link leads, and the link is copied to
    // the clipboard, so a click never goes unanswered.
    static bool OpenURL(const std::string& url);
    // Whether a link may be opened: http, https or the store scheme, no spaces or
    // control characters.
    static bool IsAllowedURL(const std::string& url);
    // Off: links are recorded in the trace only (headless runs, tests). On by default.
    static void SetLaunchOpener(bool launch);

    // What the desktop backend can do for the bridge. openUrl asks the platform's
    // opener and later says on the main thread whether the link opened; copyText
    // returns whether it worked. Empty calls (no window): nothing is shared, and a
    // link the run should open cannot be.
    struct DesktopCalls {
        std::function<void(const std::string& url, std::function<void(bool opened)> done)> openUrl;
        std::function<bool(const std::string& text)> copyText;
    };
    static void SetDesktopCalls(DesktopCalls calls);

    static void ShowToast(const std::string& msg);
    // Copies the text to the clipboard when the desktop can take it and says with a
    // toast whether it did.
    static void ShareText(const std::string& text);
};

}  // namespace tc
