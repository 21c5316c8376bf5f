/*
 * Serves device facts from settings and passes links and text to calls the desktop backend
 * registers. A link goes through the URL check, the trace and the launch switch before it reaches
 * the opener; a failed opening ends in a toast and, if possible, a clipboard copy. The override,
 * the switch and the calls sit in one mutex-guarded state per engine.
 */
#include "platform/services/DeviceBridge.h"

#include "platform/data/File.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/base/EngineError.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/OverlayStyle.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

namespace {
// The engine's bridge (any thread may ask whether the network is reachable).
struct BridgeState {
    std::mutex mu;
    // Empty means the setting decides; a stored false is a real override.
    std::optional<bool> reachable;
    bool launch = true;
    DeviceBridge::DesktopCalls desktop;
};

EngineLocal<BridgeState> gBridge;

BridgeState& Require(const char* who) { return gBridge.Require(who); }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Without an engine: no desktop to call, links recorded only.
DeviceBridge::DesktopCalls Desktop() {
    auto b = gBridge.Shared();
    if (!b) return {};
    std::lock_guard lock(b->mu);
    // Returns a copy, so callers run the desktop's functions after the lock is released. The mutex
    // is not recursive: a function that came back into the bridge under the lock would deadlock.
    return b->desktop;
}

bool Launch() {
    auto b = gBridge.Shared();
    if (!b) return false;
    std::lock_guard lock(b->mu);
    return b->launch;
}

constexpr float kLinkToastSeconds = 5;

// The player still learns where the link leads, and can paste it.
void LinkNotOpened(const std::string& url) {
    Log::Warning("OpenURL: the desktop could not open the link");
    // Fetched afresh, since the opener may report long after OpenURL took its own copy.
    auto desktop = Desktop();
    const bool copied = desktop.copyText && desktop.copyText(url);
    OverlayStyle::ApplyToToasts();
    OverlayLayer::ShowToast("The link could not be opened. It leads to:\n" + url +
                                (copied ? "\n(copied to the clipboard)" : ""),
                            kLinkToastSeconds);
}
}  // namespace

bool DeviceBridge::IsNetworkReachable() {
    if (auto b = gBridge.Shared()) {
        std::lock_guard lock(b->mu);
        // Tests whether an override exists, not its value, so SetReachable(false) gives false even
        // when the setting says true.
        if (b->reachable) return *b->reachable;
    }
    return Settings::GetBool("networkReachable", true);
}

void DeviceBridge::SetReachable(bool reachable) {
    BridgeState& b = Require("DeviceBridge::SetReachable");
    std::lock_guard lock(b.mu);
    b.reachable = reachable;
}

void DeviceBridge::ClearReachableOverride() {
    if (BridgeState* b = gBridge.Find()) {
        std::lock_guard lock(b->mu);
        b->reachable.reset();
    }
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
    // The unsigned type matters: as negative chars, UTF-8 bytes would compare below the space and
    // be refused.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    const std::string lower = Lower(url);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return lower.size() > 8;
    const std::string store = Lower(Settings::GetString("storeScheme"));
    // Something must follow the colon: with the scheme "shop", "shop:x" passes (6 > 5) and "shop:"
    // does not. An unset scheme allows nothing extra.
    return !store.empty() && lower.rfind(store + ":", 0) == 0 && lower.size() > store.size() + 1;
}

void DeviceBridge::SetLaunchOpener(bool launch) {
    BridgeState& b = Require("DeviceBridge::SetLaunchOpener");
    std::lock_guard lock(b.mu);
    b.launch = launch;
}

bool DeviceBridge::OpenURL(const std::string& url) {
    if (!IsAllowedURL(url)) {
        Log::Warning("OpenURL: refused a link that is not http or https");
        return false;
    }
    // Traced before the launch switch is read, so runs that open nothing still record the link.
    Trace::Event("url", {{"url", url}});
    if (!Launch()) return true;
    auto desktop = Desktop();
    if (!desktop.openUrl) {
        LinkNotOpened(url);
        return true;
    }
    // The url is captured by value because the answer may come after this call has returned.
    desktop.openUrl(url, [url](bool opened) {
        if (!opened) LinkNotOpened(url);
    });
    return true;
}

// Setting either call needs a running engine, while passing two empty ones to clear them does
// nothing without one.
void DeviceBridge::SetDesktopCalls(DesktopCalls calls) {
    // A backend closing after its engine has nothing left to clear.
    BridgeState* b = calls.openUrl || calls.copyText ? &Require("DeviceBridge::SetDesktopCalls") : gBridge.Find();
    if (!b) return;
    std::lock_guard lock(b->mu);
    b->desktop = std::move(calls);
}

void DeviceBridge::ShowToast(const std::string& msg) {
    OverlayStyle::ApplyToToasts();
    OverlayLayer::ShowToast(msg);
}

void DeviceBridge::ShareText(const std::string& text) {
    OverlayStyle::ApplyToToasts();
    auto desktop = Desktop();
    // The order matters: with launching off, or no copy function, the clipboard is left untouched
    // and the other toast shows.
    if (Launch() && desktop.copyText && desktop.copyText(text)) {
        OverlayLayer::ShowToast("Copied to the clipboard");
    } else {
        OverlayLayer::ShowToast("Nothing to share with on this device");
    }
}

}  // namespace tc
