/*
 * Opens fonts by name and pixel size and keeps each handle in open_ until CloseAll, which the
 * destructor also runs. At resolves the name to a file and finds or opens the handle; MetricsOf
 * wraps a handle in measuring functions. Failures are remembered in failed_, which CloseAll does
 * not clear.
 */
#include "platform/backend/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Asset.h"
#include "platform/base/EngineError.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace tc {

SdlFonts::~SdlFonts() { CloseAll(); }

void SdlFonts::CloseAll() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
}

FontMetrics SdlFonts::MetricsOf(TTF_Font* font) {
    FontMetrics m;
    // Both lambdas hold the bare pointer, so the metrics must not be used after CloseAll.
    m.fit = [font](const char* text, int width) {
        int extent = 0, count = 0;
        return TTF_MeasureUTF8(font, text, width, &extent, &count) == 0 ? count : 0;
    };
    m.width = [font](const std::string& text) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
    };
    m.height = TTF_FontHeight(font);
    m.lineSkip = TTF_FontLineSkip(font);
    return m;
}

std::string SdlFonts::DefaultFont() { return Settings::GetString("font", kDefaultFont); }

TTF_Font* SdlFonts::At(const std::string& font, int px) {
    // Clamped before the lookup, so sizes 1 and 4 share one entry.
    px = std::clamp(px, 4, 400);
    const std::string name = font.empty() ? DefaultFont() : font;
    std::string file;
    try {
        file = Assets::Resolve(name).string();
    } catch (const EngineError& e) {
        if (failed_.insert(name).second) Log::Error(std::string("text: no font: ") + e.what());
        return nullptr;
    }
    auto [it, added] = open_.try_emplace({file, px}, nullptr);
    if (!added) return it->second;
    // A file that failed at one size is not tried at another; the null entry just added answers
    // later calls.
    if (failed_.count(file)) return nullptr;
    it->second = TTF_OpenFont(file.c_str(), px);
    if (!it->second) {
        failed_.insert(file);
        Log::Error("text: cannot open the font " + file + " (" + TTF_GetError() +
                   "); its text is not drawn. The setting \"font\" names the font under the resource root");
    }
    return it->second;
}

}  // namespace tc
