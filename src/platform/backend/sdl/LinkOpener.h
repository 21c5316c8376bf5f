#pragma once
// Opens a link with the desktop's own opener and says whether it worked, on the
// main thread. SDL's opener reports success even where nothing can open the link
// (no opener installed, no browser, no graphical session); this one waits for the
// opener's answer. The opener runs as its own process, without a shell, the link
// as its one argument. Internal to the SDL backend.
//
//   LinkOpener::Open(url, [](bool opened) { if (!opened) ...; });
#include <functional>
#include <string>

namespace tc {

class LinkOpener {
public:
    // Main thread, running engine. done runs on the main thread at a later frame.
    static void Open(const std::string& url, std::function<void(bool opened)> done);
};

}  // namespace tc
