/*
 * Finds a picture's width and height from its encoded bytes. Probe tries PNG, then JPEG, then SVG,
 * and Read turns a failed probe into an EngineError. The probers find two numbers in their
 * format's own layout and pass them to Sized, which refuses sizes out of range. The text helpers
 * take a position by reference and move it forward, so the SVG root is read in one pass.
 */
#include "platform/graphics/ImageHeader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/EngineError.h"

namespace tc {
namespace {

// The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
// signed int.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Takes long long so that a PNG's unsigned 32-bit sides arrive without wrapping; they are narrowed
// to int only after the range test.
std::optional<ImageHeader> Sized(ImageFormat f, long long w, long long h) {
    constexpr long long kMax = 1 << 24;  // far beyond any texture; guards int overflow later
    if (w <= 0 || h <= 0 || w > kMax || h > kMax) return std::nullopt;
    return ImageHeader{f, int(w), int(h)};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view s, size_t& i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
}

// Skips the XML declaration, comments, processing instructions and the doctype
// before the root element; i ends on the root's '<'.
bool SkipProlog(std::string_view s, size_t& i) {
    if (s.substr(i, 3) == "\xEF\xBB\xBF") i += 3;
    for (;;) {
        SkipSpace(s, i);
        if (s.substr(i, 4) == "<!--") {
            size_t e = s.find("-->", i + 4);
            if (e == std::string_view::npos) return false;
            i = e + 3;
        } else if (s.substr(i, 2) == "<?") {
            size_t e = s.find("?>", i + 2);
            if (e == std::string_view::npos) return false;
            i = e + 2;
        } else if (s.substr(i, 2) == "<!") {
            int depth = 0;  // an internal subset [...] may hold '>'
            // Only a '>' outside brackets ends the doctype: in <!DOCTYPE svg [<!ENTITY a "b">]>
            // the first '>' is met at depth 1 and passed over, the second at depth 0.
            for (i += 2; i < s.size(); ++i) {
                if (s[i] == '[') ++depth;
                else if (s[i] == ']') --depth;
                else if (s[i] == '>' && depth <= 0) break;
            }
            if (i >= s.size()) return false;
            ++i;
        } else {
            return i < s.size() && s[i] == '<';
        }
    }
}

// Reads one finite number and leaves i just behind it, where a unit or the next number starts. The
// '+' is skipped by hand because from_chars does not accept one.
bool ParseNumber(std::string_view s, size_t& i, double& out) {
    SkipSpace(s, i);
    if (i < s.size() && s[i] == '+') ++i;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), out);
    if (ec != std::errc() || !std::isfinite(out)) return false;
    i = size_t(p - s.data());
    return true;
}

// An SVG length in user units (px); nullopt for relative units (%, em, ex).
std::optional<double> ParseLength(std::string_view s) {
    size_t i = 0;
    double v = 0;
    if (!ParseNumber(s, i, v)) return std::nullopt;
    std::string_view unit = s.substr(i);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    struct Unit {
        const char* name;
        double px;
    };
    // Pixels per unit at 96 per inch: "72pt" gives 72 * 96 / 72 = 96, the same as "1in".
    static constexpr Unit kUnits[] = {{"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
    for (auto& u : kUnits)
        if (unit == u.name) return v * u.px;
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::ProbePng(std::span<const uint8_t> b) {
    static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the first chunk's length 4, so its type is at 12, the width
    // at 16 and the height at 20, ending at byte 24.
    if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Sized(ImageFormat::Png, Be32(b.data() + 16), Be32(b.data() + 20));
}

std::optional<ImageHeader> ImageHeader::ProbeJpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    // At the top of the loop i stands on the 0xFF that opens a marker; any other byte there means
    // the segment chain is broken.
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        uint8_t m = b[i + 1];
        i += 2;
        if (m == 0xFF) {  // fill byte
            --i;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // markers without a length
        if (m == 0xD9 || m == 0xDA) return std::nullopt;       // end or scan before any frame
        if (i + 2 > b.size()) return std::nullopt;
        size_t len = Be16(b.data() + i);
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are skipped like other segments.
        bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            // From i the segment holds the length (2 bytes), the sample precision (1), the height
            // (2) and the width (2), hence 7 bytes and height before width.
            if (len < 7 || i + 7 > b.size()) return std::nullopt;
            return Sized(ImageFormat::Jpeg, Be16(b.data() + i + 5), Be16(b.data() + i + 3));
        }
        // The length counts its own two bytes, so this lands on the next marker.
        i += len;
    }
    return std::nullopt;
}

std::optional<ImageHeader> ImageHeader::ProbeSvg(std::string_view s) {
    size_t i = 0;
    if (!SkipProlog(s, i) || s.substr(i, 4) != "<svg" || i + 4 >= s.size()) return std::nullopt;
    i += 4;
    // The name must end here, or an element whose name merely begins with "svg" would pass.
    if (!IsSpace(s[i]) && s[i] != '>' && s[i] != '/') return std::nullopt;

    std::optional<double> w, h;
    std::optional<std::string_view> viewBox;
    for (;;) {
        SkipSpace(s, i);
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '>' || s[i] == '/') break;
        size_t nameStart = i;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != '=' && s[i] != '>') ++i;
        std::string_view name = s.substr(nameStart, i - nameStart);
        SkipSpace(s, i);
        if (i >= s.size() || s[i] != '=') return std::nullopt;
        ++i;
        SkipSpace(s, i);
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return std::nullopt;
        char q = s[i++];
        size_t end = s.find(q, i);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = s.substr(i, end - i);
        i = end + 1;
        if (name == "width") w = ParseLength(value);
        else if (name == "height") h = ParseLength(value);
        else if (name == "viewBox") viewBox = value;
    }

    std::optional<double> vw, vh;
    if (viewBox) {
        std::string vb(*viewBox);
        for (char& c : vb)
            if (c == ',') c = ' ';
        double v[4];
        size_t k = 0;
        bool ok = true;
        for (double& x : v) ok = ok && ParseNumber(vb, k, x);
        if (ok && v[2] > 0 && v[3] > 0) vw = v[2], vh = v[3];
    }
    // One side given: the other follows the viewBox's aspect, as browsers do.
    if (w && !h && vw) h = *w * *vh / *vw;
    // With height 50 and viewBox "0 0 200 100" the width becomes 50 * 200 / 100 = 100.
    if (h && !w && vw) w = *h * *vw / *vh;
    // A side is still missing only if neither was given or no viewBox is usable. In the second
    // case both become empty, and the next line gives up.
    if (!w || !h) w = vw, h = vh;
    if (!w || !h) return std::nullopt;
    return Sized(ImageFormat::Svg, std::llround(*w), std::llround(*h));
}

std::optional<ImageHeader> ImageHeader::Probe(std::span<const uint8_t> bytes) {
    if (auto h = ProbePng(bytes)) return h;
    if (auto h = ProbeJpeg(bytes)) return h;
    return ProbeSvg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ImageHeader ImageHeader::Read(std::span<const uint8_t> bytes, const std::string& name) {
    if (auto h = Probe(bytes)) return *h;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find("<svg") != std::string_view::npos)
        throw EngineError("'" + name + "' is an SVG without a size: give its root width and height in px, or a viewBox");
    throw EngineError("'" + name + "' is not an image");
}

}  // namespace tc
