#include "platform/backend/sdl/SdlTextMetrics.h"

#include <SDL_ttf.h>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMetrics.h"

namespace tc {

namespace {
// The fonts of the measure, closed with SDL_ttf at exit (before the leak check runs).
struct MeasureFonts {
    SdlFonts fonts;
    ~MeasureFonts() {
        fonts.CloseAll();
        TTF_Quit();
    }
};
}  // namespace

void InstallSdlTextMetrics() {
    if (TextMetrics::available()) return;
    if (TTF_Init() != 0) {
        Log::Warning(std::string("text: cannot measure: ") + TTF_GetError());
        return;
    }
    static MeasureFonts measure;
    TextMetrics::Install([](const std::string& text, int px, int wrap) -> Vector2 {
        TTF_Font* f = measure.fonts.At("", px);
        if (!f || text.empty()) return {};
        // The renderer breaks lines through the same layout: the same lines, the same size.
        return TextLayout::Of(text, wrap, SdlFonts::MetricsOf(f)).size;
    });
}

}  // namespace tc
