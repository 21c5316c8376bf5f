#pragma once
// How much room a text takes when the renderer wraps it at a width: for data checks (a
// dialogue line that must fit its box). The backend that draws text installs its measure
// (the SDL one: tc::InstallSdlTextMetrics); until then nothing can be measured and
// checks that need it are skipped.
//
//   if (TextMetrics::available()) Vector2 size = TextMetrics::Size(line, 46, 720);
#include <functional>
#include <string>

#include "platform/base/Math.h"

namespace tc {

class TextMetrics {
public:
    // Pixels of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line).
    using Measure = std::function<Vector2(const std::string& text, int pixelSize, int wrapWidth)>;

    static void Install(Measure m);
    static bool available();
    static Vector2 Size(const std::string& text, int pixelSize, int wrapWidth);  // (0, 0) when unavailable
};

}  // namespace tc
