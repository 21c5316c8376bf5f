#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tc {
namespace {

// A monospaced font: every character 10 pixels wide, lines 18 pixels tall, 20 apart.
FontMetrics Mono() {
    auto codePoints = [](const char* s) {
        int n = 0;
        for (; *s; ++s) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
        return n;
    };
    FontMetrics m;
    m.fit = [codePoints](const char* text, int width) { return std::min(codePoints(text), width / 10); };
    m.width = [codePoints](const std::string& text) { return 10 * codePoints(text.c_str()); };
    m.height = 18;
    m.lineSkip = 20;
    return m;
}

TEST(TextLayoutTest, TextBreaksAfterItsLastSpaceThatFitsAndElseInsideAWord) {
    struct Case {
        std::string text;
        int wrap;
        std::vector<std::string> lines;
        Vector2 size;
    };
    const Case cases[] = {
        {"Hello world", 0, {"Hello world"}, {110, 18}},    // no wrap: one line
        {"Hello world", 200, {"Hello world"}, {110, 18}},  // fits: as wide as it measures
        {"Hello world", 110, {"Hello world"}, {110, 18}},  // fits exactly
        {"Hello world", 60, {"Hello", "world"}, {60, 38}},
        {"Hello world", 100, {"Hello", "world"}, {100, 38}},  // the block is as wide as the wrap
        {"abc defg", 70, {"abc", "defg"}, {70, 38}},
        {"Supercalifragilistic", 60, {"Superc", "alifra", "gilist", "ic"}, {60, 78}},  // no space: inside the word
        {"a big Supercalifragilistic word", 80, {"a big", "Supercal", "ifragili", "stic", "word"}, {80, 98}},
        {"a\nb", 200, {"a", "b"}, {200, 38}},  // a line break always ends the line
        {"x\n\ny", 200, {"x", "", "y"}, {200, 58}},
        {"Hi   ", 200, {"Hi   "}, {50, 18}},  // one line keeps its spaces
        {"Hi\n", 200, {"Hi"}, {30, 18}},       // and the room of its closing line break, never its glyph
        {"Hi\n", 0, {"Hi"}, {30, 18}},
        {"one two  three", 80, {"one two", " three"}, {80, 38}},  // spaces ending a line are dropped, not those starting one
        {"h\xC3\xA9llo w\xC3\xB6rld", 60, {"h\xC3\xA9llo", "w\xC3\xB6rld"}, {60, 38}},  // characters, not bytes
        {"", 100, {""}, {0, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' at " + std::to_string(c.wrap));
        TextLayout layout = TextLayout::Of(c.text, c.wrap, Mono());
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.size, c.size);
        EXPECT_EQ(layout.lineSkip, 20);
    }
}

// Each line sits at its text's alignment across the block: a block of several lines
// is as wide as the wrap, so a short line moves right by part of what it leaves; a
// text on one line is its own block.
TEST(TextLayoutTest, EachLineSitsAtItsAlignmentAcrossTheBlock) {
    struct Case {
        std::string text;
        int wrap;
        float hx;                   // 0 left, 0.5 centred, 1 right
        std::vector<float> left;    // each line's pixels from the block's left
    };
    const Case cases[] = {
        {"abcdef ab abcd", 80, 0, {0, 0}},           // "abcdef ab" cannot fit: "abcdef", "ab abcd"
        {"abcdef ab abcd", 80, 0.5f, {10, 5}},       // 60 and 70 pixels in 80
        {"abcdef ab abcd", 80, 1, {20, 10}},
        {"a\nabc\n\nab", 100, 0.5f, {45, 35, 50, 40}},  // an empty line takes no room
        {"one two  three", 80, 1, {10, 20}},        // spaces ending a line take no room; those starting one do
        {"Hello", 200, 0.5f, {0}},                  // one line: the block is the line
        {"Hi\n", 200, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' at " + std::to_string(c.wrap) + ", " + std::to_string(c.hx));
        TextLayout layout = TextLayout::Of(c.text, c.wrap, Mono());
        ASSERT_EQ(layout.lines.size(), c.left.size());
        for (size_t i = 0; i < c.left.size(); ++i) EXPECT_FLOAT_EQ(layout.LineLeft(i, c.hx), c.left[i]) << "line " << i;
    }
}

}  // namespace
}  // namespace tc
