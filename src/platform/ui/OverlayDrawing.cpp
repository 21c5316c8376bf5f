// What the overlay layer draws, as plain draw items: each overlay's parts and its
// buttons in the look's art, then the toast. The backend only draws them.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Asset.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/UiSystem.h"

namespace tc {

namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
// A glyph's advance in the game's font, as a share of its size, on the wide side: a
// line wrapped here is never wrapped again by the renderer, so its height is known.
constexpr float kGlyphWidth = 0.66f;
constexpr float kLineHeight = 1.3f;  // of the font size

EngineLocal<std::set<std::string>> gWarned;  // the pictures said missing

std::shared_ptr<const Sprite> Picture(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return Assets::Load<Sprite>(path);
    } catch (const std::exception& e) {
        std::set<std::string>* warned = gWarned.Get();  // once per engine's run
        if (!warned || warned->insert(path).second) Log::Warning(std::string("overlay: no picture, a plain colour instead: ") + e.what());
        return nullptr;
    }
}

float ReferenceScale() { return OverlayLayer::ReferenceToScreen({0, 0, 1, 1}).width; }

void Append(std::vector<UiDrawItem>& out, const OverlayPart& p, const std::string& font) {
    if (p.rect.width <= 0 || p.rect.height <= 0) return;
    UiDrawItem item;
    item.overlay = true;
    item.color = p.color;
    if (p.kind == OverlayPart::Kind::Text) {
        if (p.text.empty()) return;
        item.kind = UiDrawItem::Kind::Text;
        item.rect = item.bounds = OverlayLayer::ReferenceToScreen(p.rect);
        item.text = p.text;
        item.fontSize = p.fontSize * ReferenceScale();
        item.alignment = p.align;
        item.font = font;
        out.push_back(std::move(item));
        return;
    }
    item.rect = item.bounds = OverlayLayer::ReferenceToScreen(p.rect);
    if (auto s = Picture(p.sprite)) {
        item.sprite = s;
        item.texturePath = s->texturePath();
        item.textureRect = s->rect();
    }
    const float fill = std::clamp(p.fill, 0.0f, 1.0f);
    if (fill < 1) {
        if (fill <= 0) return;
        item.imageType = ImageType::Filled;
        item.fillMethod = FillMethod::Horizontal;
        item.fillAmount = fill;
    }
    out.push_back(std::move(item));
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void AppendButton(std::vector<UiDrawItem>& out, const OverlayButton& b, const OverlayLook& look, bool pressed) {
    std::string art;
    Color label = look.light;
    switch (b.style) {
        case OverlayButtonStyle::Primary: art = look.primaryButton; break;
        case OverlayButtonStyle::Secondary:
            art = look.secondaryButton;
            label = look.ink;
            break;
        case OverlayButtonStyle::Round:
            art = look.roundButton;
            label = look.ink;
            break;
    }
    // Without art a button is a light plate with dark writing, never writing on nothing.
    Color plate = Color::white();
    if (art.empty()) label = look.ink;
    if (pressed) plate = Darker(plate, 0.8f);
    Append(out, OverlayPart::Quad(b.rect, plate, art), look.font);
    // An icon says what the button does; its label is its name for the automation.
    if (!b.icon.empty()) {
        const float side = std::min(b.rect.width, b.rect.height) * 0.55f;
        const Rect icon{b.rect.x + (b.rect.width - side) / 2, b.rect.y + (b.rect.height - side) / 2, side, side};
        Append(out, OverlayPart::Quad(icon, pressed ? Darker(Color::white(), 0.8f) : Color::white(), b.icon), look.font);
        return;
    }
    Append(out, OverlayPart::Label(b.rect, b.label, b.rect.height * 0.36f, label), look.font);
}

}  // namespace

std::string OverlayLayer::WrapLines(const std::string& text, size_t maxChars) {
    if (maxChars < 4) maxChars = 4;
    std::string out;
    size_t line = 0;  // characters on the line being filled
    auto breakLine = [&] {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
        line = 0;
    };
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            breakLine();
            ++at;
            continue;
        }
        if (text[at] == ' ') {
            if (line > 0 && line < maxChars) {
                out += ' ';
                ++line;
            }
            ++at;
            continue;
        }
        size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end;
        if (line > 0 && line + word.size() > maxChars) breakLine();
        // A word longer than a line (a web address) breaks after a separator once the
        // line is well on, the address's own parts first, or anywhere at the limit.
        while (word.size() > maxChars - line) {
            const size_t room = maxChars - line;
            size_t cut = room;
            for (const char* seps : {"/?&=", "/?&=-._"}) {
                const size_t sep = word.find_last_of(seps, room - 1);
                if (sep != std::string::npos && sep + 1 >= room * 3 / 4) {
                    cut = sep + 1;
                    break;
                }
            }
            out += word.substr(0, cut);
            word.erase(0, cut);
            breakLine();
        }
        out += word;
        line += word.size();
    }
    return out;
}

int OverlayLayer::LineCount(const std::string& text) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

void Overlay::Compose(std::vector<OverlayPart>& out) const {
    out.push_back(OverlayPart::Quad({0, 0, kReferenceWidth, kReferenceHeight}, look.screen));
    out.push_back(OverlayPart::Label({90, 1400, 900, 260}, title, 72, look.light));
    out.push_back(OverlayPart::Label({90, 720, 900, 640}, text, 46, look.light, TextAnchor::UpperCenter));
}

void OverlayLayer::AppendDrawItems(std::vector<UiDrawItem>& out) {
    UiSystem* sys = UiSystem::Find();
    if (!sys) return;
    for (auto& o : sys->overlay.overlays) {
        if (o->closed()) continue;
        std::vector<OverlayPart> parts;
        o->Compose(parts);
        for (const OverlayPart& p : parts) Append(out, p, o->look.font);
        auto buttons = o->LaidOutButtons();
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            AppendButton(out, buttons[i], o->look, i == o->pressedButton());
    }
    if (auto toast = CurrentToast()) {
        const OverlayLook& look = sys->overlay.look;
        constexpr float kWidth = 860, kPad = 34, kSize = 42;
        const std::string text = WrapLines(*toast, static_cast<size_t>((kWidth - 2 * kPad) / (kSize * kGlyphWidth)));
        const float height = LineCount(text) * kSize * kLineHeight + 2 * kPad;
        const Rect box{(kReferenceWidth - kWidth) / 2, 220, kWidth, height};
        Append(out, OverlayPart::Quad(box, look.toast), look.font);
        Append(out, OverlayPart::Label({box.x + kPad, box.y + kPad, kWidth - 2 * kPad, height - 2 * kPad}, text, kSize, look.light),
               look.font);
    }
}

}  // namespace tc
