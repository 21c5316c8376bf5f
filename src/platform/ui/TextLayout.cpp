#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace tc {

namespace {

bool Breaks(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x0B || c == 0x0C; }

// The code point at text[at], moving at past it; a malformed sequence counts as one byte's.
unsigned NextCodePoint(const std::string& text, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    unsigned cp = n == 1 ? lead : n == 2 ? lead & 0x1f : n == 3 ? lead & 0x0f : lead & 0x07;
    for (int k = 1; k < n && at + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3f);
    at = std::min(at + n, text.size());
    return cp;
}

}  // namespace

TextLayout TextLayout::Of(const std::string& text, int wrapWidth, const FontMetrics& font) {
    TextLayout layout;
    layout.lineSkip = static_cast<float>(font.lineSkip);
    if (wrapWidth > 0) {
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = at;
            const int fits = font.fit(text.c_str() + at, wrapWidth);
            int count = 0;
            size_t afterBreak = std::string::npos;  // just past the line's last break character
            while (at < text.size()) {
                const unsigned c = NextCodePoint(text, at);
                if (c == 0xFEFF || c == 0xFFFE) continue;  // byte order marks take no room
                ++count;
                if (Breaks(c)) {
                    afterBreak = at;
                    if (c == '\n' || (c == '\r' && (at >= text.size() || text[at] != '\n'))) break;
                }
                if (count == fits) break;
            }
            if (afterBreak != std::string::npos && at < text.size()) at = afterBreak;
            layout.lines.push_back(text.substr(start, at - start));
        }
    }
    if (layout.lines.size() <= 1) {
        // A line break ending the only line takes its room but is never drawn (it would
        // show as a missing glyph).
        std::string line = text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        layout.lines = {line};
        layout.size = {static_cast<float>(text.empty() ? 0 : font.width(text)), static_cast<float>(font.height)};
        layout.widths = {layout.size.x};  // the one line is the block
        return layout;
    }
    for (std::string& line : layout.lines) {
        while (!line.empty() && Breaks(static_cast<unsigned char>(line.back()))) line.pop_back();
        layout.widths.push_back(line.empty() ? 0 : static_cast<float>(font.width(line)));
    }
    const float n = static_cast<float>(layout.lines.size());
    layout.size = {static_cast<float>(wrapWidth), (n - 1) * layout.lineSkip + static_cast<float>(font.height)};
    return layout;
}

float TextLayout::LineLeft(size_t i, float hx) const {
    // The font's fit and its size can round a pixel apart: a line measured wider than
    // the block starts at its left rather than poking out there.
    return i < widths.size() ? std::max(0.0f, (size.x - widths[i]) * hx) : 0;
}

}  // namespace tc
