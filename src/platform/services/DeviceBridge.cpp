#include "platform/services/DeviceBridge.h"

#include "platform/data/File.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/OverlayStyle.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

namespace {
std::mutex gMutex;
std::optional<bool> gReachable;
std::atomic<bool> gLaunch{true};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

DeviceBridge::DesktopCalls gDesktop;  // guarded by gMutex

DeviceBridge::DesktopCalls Desktop() {
    std::lock_guard lock(gMutex);
    return gDesktop;
}

constexpr float kLinkToastSeconds = 5;

// The player still learns where the link leads, and can paste it.
void LinkNotOpened(const std::string& url) {
    Log::Warning("OpenURL: the desktop could not open the link");
    auto desktop = Desktop();
    const bool copied = desktop.copyText && desktop.copyText(url);
    OverlayStyle::ApplyToToasts();
    OverlayLayer::ShowToast("The link could not be opened. It leads to:\n" + url +
                                (copied ? "\n(copied to the clipboard)" : ""),
                            kLinkToastSeconds);
}
}  // namespace

bool DeviceBridge::IsNetworkReachable() {
    {
        std::lock_guard lock(gMutex);
        if (gReachable) return *gReachable;
    }
    return Settings::GetBool("networkReachable", true);
}

void DeviceBridge::SetReachable(bool reachable) {
    std::lock_guard lock(gMutex);
    gReachable = reachable;
}

void DeviceBridge::ClearReachableOverride() {
    std::lock_guard lock(gMutex);
    gReachable.reset();
}

std::filesystem::path DeviceBridge::MemInfoPath() { return Settings::GetString("memInfoPath", "/proc/meminfo"); }
std::optional<std::string> DeviceBridge::ReadMemoryInfo() {
    constexpr size_t kMaxBytes = 64 * 1024;  // /proc/meminfo is under 2 KiB
    try {
        return File::ReadBounded(MemInfoPath(), kMaxBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string DeviceBridge::PackageId() { return Settings::GetString("packageId"); }
std::string DeviceBridge::ProductName() { return Settings::GetString("productName"); }
std::string DeviceBridge::Platform() { return Settings::GetString("platform", "android"); }

bool DeviceBridge::IsAllowedURL(const std::string& url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    const std::string lower = Lower(url);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return lower.size() > 8;
    const std::string store = Lower(Settings::GetString("storeScheme"));
    return !store.empty() && lower.rfind(store + ":", 0) == 0 && lower.size() > store.size() + 1;
}

void DeviceBridge::SetLaunchOpener(bool launch) { gLaunch = launch; }

bool DeviceBridge::OpenURL(const std::string& url) {
    if (!IsAllowedURL(url)) {
        Log::Warning("OpenURL: refused a link that is not http or https");
        return false;
    }
    Trace::Event("url", {{"url", url}});
    if (!gLaunch) return true;
    auto desktop = Desktop();
    if (!desktop.openUrl) {
        LinkNotOpened(url);
        return true;
    }
    desktop.openUrl(url, [url](bool opened) {
        if (!opened) LinkNotOpened(url);
    });
    return true;
}

void DeviceBridge::SetDesktopCalls(DesktopCalls calls) {
    std::lock_guard lock(gMutex);
    gDesktop = std::move(calls);
}

void DeviceBridge::ShowToast(const std::string& msg) {
    OverlayStyle::ApplyToToasts();
    OverlayLayer::ShowToast(msg);
}

void DeviceBridge::ShareText(const std::string& text) {
    OverlayStyle::ApplyToToasts();
    auto desktop = Desktop();
    if (gLaunch && desktop.copyText && desktop.copyText(text)) {
        OverlayLayer::ShowToast("Copied to the clipboard");
    } else {
        OverlayLayer::ShowToast("Nothing to share with on this device");
    }
}

}  // namespace tc
