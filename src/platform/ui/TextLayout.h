#pragma once
// The lines a text breaks into at a width, and the size of their block, as plain
// data: a backend rasterises each line and puts line i at (0, i * lineSkip) from the
// block's top-left (y down), moved right by LineLeft for its horizontal alignment;
// TextPlacement puts the block. The breaking is the font
// library's own (SDL_ttf's, so a text measured here is drawn as measured): a line
// holds as many characters as fit, cut back to just after its last space, tab or
// line break when there is one (else inside the word); a line break always ends a
// line; spaces ending a line are dropped. A text that stays on one line is one line
// as written (but a line break ending it), as wide as it measures; a block of
// several is as wide as the wrap.
//
//   TextLayout layout = TextLayout::Of("Hello there", 300, font);
//   for (size_t i = 0; i < layout.lines.size(); ++i)
//       Draw(layout.lines[i], layout.LineLeft(i, 0.5f), i * layout.lineSkip);  // centred
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace tc {

// One font at one pixel size, as the backend that draws it measures it.
struct FontMetrics {
    // Characters (code points) from the start of text (NUL-terminated) that fit in width pixels.
    std::function<int(const char* text, int width)> fit;
    // Pixels of text drawn as one line.
    std::function<int(const std::string& text)> width;
    int height = 0;    // pixels of one line's raster
    int lineSkip = 0;  // pixels from one line's top to the next one's
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;  // each line's pixels as drawn
    Vector2 size;        // the block's pixels
    float lineSkip = 0;  // pixels from one line's top to the next one's

    // wrapWidth: pixels; 0 or less keeps the text on one line.
    static TextLayout Of(const std::string& text, int wrapWidth, const FontMetrics& font);
    // Pixels from the block's left edge to line i's, so that the line sits at hx of the
    // block's width: 0 left, 0.5 centred, 1 right (HorizontalFraction of the alignment).
    float LineLeft(size_t i, float hx) const;
};

}  // namespace tc
