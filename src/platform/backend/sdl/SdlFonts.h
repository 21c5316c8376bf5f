#pragma once
// The fonts text is drawn and measured in, found under the resource root: a text's
// own font, else the one the setting "font" names (the shipped
// "fonts/DejaVuSans.ttf"). Each file opens once per pixel size; a file that cannot
// be opened is an error naming its full path, said once, and its text is not drawn.
// SDL_ttf must be initialised while fonts are open. Internal to the SDL backend.
//
//   SdlFonts fonts;
//   if (TTF_Font* f = fonts.At("", 46)) ...   // the default font at 46 pixels
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/TextLayout.h"

struct _TTF_Font;

namespace tc {

class SdlFonts {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    SdlFonts() = default;
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // font: a resource path, empty for the default. px is clamped to 4..400. Null
    // when the file cannot be opened.
    _TTF_Font* At(const std::string& font, int px);
    // The resource path of the default font: the setting "font", or kDefaultFont.
    static std::string DefaultFont();
    // How text breaks and measures in an open font (TextLayout's view of it).
    static FontMetrics MetricsOf(_TTF_Font* font);
    void CloseAll();

private:
    std::map<std::pair<std::string, int>, _TTF_Font*> open_;  // by full path and size
    std::set<std::string> failed_;                            // full paths already reported
};

}  // namespace tc
