#include "platform/ui/TextMetrics.h"

#include <utility>

namespace tc {

namespace {
// Process-wide like the type registry: set once at start-up by the backend, read by data checks.
TextMetrics::Measure& Installed() {
    static TextMetrics::Measure m;
    return m;
}
}  // namespace

void TextMetrics::Install(Measure m) { Installed() = std::move(m); }

bool TextMetrics::available() { return static_cast<bool>(Installed()); }

Vector2 TextMetrics::Size(const std::string& text, int pixelSize, int wrapWidth) {
    return available() ? Installed()(text, pixelSize, wrapWidth) : Vector2{};
}

}  // namespace tc
