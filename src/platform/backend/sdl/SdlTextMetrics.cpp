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
        // The renderer draws through the same call: the same lines, the same size.
        SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{0, 0, 0, 255}, static_cast<Uint32>(wrap))
                                  : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{0, 0, 0, 255});
        if (!s) return {};
        Vector2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
        return size;
    });
}

}  // namespace tc
