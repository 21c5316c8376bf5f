/*
 * Reveals a line of text through a repeating call of Type. OnCreate moves the label's text into
 * textToType, and Type copies it back one UTF-8 character per call, with typedBytes_ as the read
 * position and counter as the number of characters. StopTyping resets both and cancels the call,
 * so UpdateText and QuickSkip go through it before they write the label. The validation methods
 * check the references and whether the line fits its box.
 */
#include "screens/TextTyper.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "screens/UI_Character_Anim.h"

namespace tc {

namespace {
// Bytes of the UTF-8 character that starts at `at` (1 for a stray byte).
size_t CharLength(const std::string& s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    // The high bits of the first byte give the length: 0xC3, the start of "é", shifted right by 5
    // is 6, so two bytes. A continuation byte matches no pattern and counts as one, so typing
    // still advances.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // Text cut off inside a character must not push typedBytes_ past the end: a three-byte lead as
    // the last byte gives 1.
    return std::min(n, s.size() - at);
}
}  // namespace

void TextTyper::OnCreate() {
    textComponent = Ref<Text>(GetComponent<Text>());
    counter = 0;
    typedBytes_ = 0;
    textToType = textComponent->text;
    textComponent->text.clear();
}

void TextTyper::OnActivate() {
    if (startOnStart) {
        StartTyping();
        // Reset even if StartTyping returned early, so a repetition still running begins the line
        // again from its first character.
        counter = 0;
        typedBytes_ = 0;
        textComponent->text.clear();
    }
    character_Anim->isStatic = false;
}

// Called twice before the first character it still schedules one repetition.
void TextTyper::StartTyping() {
    // `typing` becomes true only in the first Type call; the pending test covers the wait of
    // startDelay before it.
    if (typing || IsCallPending("Type")) return;
    CallRepeating("Type", startDelay, typeSpeed);
}

void TextTyper::StopTyping() {
    counter = 0;
    typedBytes_ = 0;
    typing = false;
    CancelCalls("Type");
}

void TextTyper::UpdateText(std::string newText) {
    // Has to come first: with the old call still pending, StartTyping would return without
    // scheduling the new line.
    StopTyping();
    textComponent->text.clear();
    textToType = std::move(newText);
    StartTyping();
}

// The character keeps moving and the box stays open after a skip.
void TextTyper::QuickSkip() {
    // Has no effect during startDelay either, as `typing` is still false then.
    if (!typing) return;
    StopTyping();
    textComponent->text = textToType;
}

bool TextTyper::IsTyping() { return typing; }

// An empty line completes on its first call, with nothing typed.
void TextTyper::Type() {
    typing = true;
    if (typedBytes_ < textToType.size()) {
        const size_t n = CharLength(textToType, typedBytes_);
        textComponent->text += textToType.substr(typedBytes_, n);
        typedBytes_ += n;
        ++counter;
        if (mainAudioSource) {
            mainAudioSource->Play();
            // With the default variation of 0.1 the volume is drawn between 0.9 and 1.1.
            mainAudioSource->volume = Random::Range(1 - volumeVariation, 1 + volumeVariation);
        }
    }
    // Tested in the call that adds the last character, so completion does not wait for another
    // typeSpeed. Without the cancel the repetition would go on and set `typing` again.
    if (typedBytes_ >= textToType.size()) {
        typing = false;
        CancelCalls("Type");
        character_Anim->isStatic = true;
        if (DisableObjectOnComplete) CallLater("OffObject", 1);
    }
}

void TextTyper::OffObject() { dialogBox->SetActive(false); }

void TextTyper::ValidateData(DataCheck& check) const {
    if (!character_Anim) check.Fail("character_Anim", "a typer needs the character it animates");
    if (DisableObjectOnComplete && !dialogBox) check.Fail("dialogBox", "closing on completion needs the box to close");
    CheckLineFits(check);
}

// The whole line, as typed out, must lie inside its label's box at the reference size and
// in the default window (half of it), where the font's pixels round differently.
void TextTyper::CheckLineFits(DataCheck& check) const {
    // Measures the label's own text, so it needs the line still in place, before OnCreate clears
    // it.
    const Text* label = GetComponent<Text>();
    const auto* box = label ? dynamic_cast<const RectTransform*>(&transform()) : nullptr;
    if (!box || !TextMetrics::available() || box->anchorMin() != box->anchorMax()) return;  // a stretched box has no size of its own yet
    const Vector2 room = box->sizeDelta();
    for (float scale : {1.0f, 0.5f}) {
        // Rounded to whole pixels: font size 25 at scale 0.5 gives 13. Dividing the measured size
        // by the scale turns it back into reference units for the comparison, which allows one
        // unit of excess.
        const int px = static_cast<int>(label->fontSize * scale + 0.5f);
        const Vector2 used = TextMetrics::Size(label->text, px, static_cast<int>(room.x * scale)) / scale;
        if (used.x > room.x + 1 || used.y > room.y + 1) {
            check.Fail("", "the dialogue line \"" + label->text + "\" takes " + std::to_string(static_cast<int>(used.x)) + " x " +
                               std::to_string(static_cast<int>(used.y)) + " of its box's " + std::to_string(static_cast<int>(room.x)) + " x " +
                               std::to_string(static_cast<int>(room.y)) + " (font " + std::to_string(label->fontSize) + "): shorten it or enlarge the box");
            return;
        }
    }
}

// Type and OffObject are scheduled by these names, so renaming them means changing the strings in
// the scheduling and cancelling calls too.
void TextTyper::Reflect(TypeBuilder<TextTyper>& t) {
    t.field("typeSpeed", &TextTyper::typeSpeed)
        .field("startDelay", &TextTyper::startDelay)
        .field("volumeVariation", &TextTyper::volumeVariation)
        .field("startOnStart", &TextTyper::startOnStart)
        .field("mainAudioSource", &TextTyper::mainAudioSource)
        .field("character_Anim", &TextTyper::character_Anim)
        .field("DisableObjectOnComplete", &TextTyper::DisableObjectOnComplete)
        .field("dialogBox", &TextTyper::dialogBox)
        .runtime("typing", &TextTyper::typing)
        .runtime("counter", &TextTyper::counter)
        .runtime("textToType", &TextTyper::textToType)
        .runtime("textComponent", &TextTyper::textComponent)
        .method("StartTyping", &TextTyper::StartTyping)
        .method("StopTyping", &TextTyper::StopTyping)
        .method("UpdateText", &TextTyper::UpdateText)
        .method("QuickSkip", &TextTyper::QuickSkip)
        .method("IsTyping", &TextTyper::IsTyping)
        .method("Type", &TextTyper::Type)
        .method("OffObject", &TextTyper::OffObject);
}

}  // namespace tc
