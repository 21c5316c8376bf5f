#include "platform/services/DeviceBridge.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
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

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Runs argv[0] with the arguments as they are: no shell sees the link. The child is
// reaped by a second fork so no zombie stays behind.
void Spawn(const std::vector<std::string>& args, const std::string* input = nullptr) {
    int pipeFd[2] = {-1, -1};
    if (input && pipe(pipeFd) != 0) return;
    pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        pid_t inner = fork();
        if (inner != 0) _exit(0);
        if (input) {
            dup2(pipeFd[0], STDIN_FILENO);
            close(pipeFd[0]);
            close(pipeFd[1]);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (input) {
        close(pipeFd[0]);
        (void)!write(pipeFd[1], input->data(), input->size());
        close(pipeFd[1]);
    }
    waitpid(pid, nullptr, 0);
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
    if (gLaunch && HasDisplay()) Spawn({"xdg-open", url});
    return true;
}

void DeviceBridge::ShowToast(const std::string& msg) { OverlayLayer::ShowToast(msg); }

void DeviceBridge::ShareText(const std::string& text) {
    if (gLaunch && HasDisplay()) {
        Spawn({"xclip", "-selection", "clipboard"}, &text);
        OverlayLayer::ShowToast("Copied to the clipboard");
    } else {
        OverlayLayer::ShowToast("Nothing to share with on this device");
    }
}

}  // namespace tc
