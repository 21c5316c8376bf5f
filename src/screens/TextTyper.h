#pragma once
// Types the line written in its own label one character at a time on game time
// (so a pause halts it), with a typing sound whose loudness varies a little, and
// stills the character beside the box when the line is complete. The designer
// writes the line into the label; it is taken and cleared on creation.
//
// idle -> scheduled (StartTyping) -> typing -> complete (box closed 1 s later when
// DisableObjectOnComplete). UpdateText and re-activation with startOnStart begin again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class AudioSource;
class Text;
class UI_Character_Anim;

class TextTyper : public Component {
public:
    float typeSpeed = 0.1f;        // seconds between two characters
    float startDelay = 0.5f;       // seconds before the first character
    float volumeVariation = 0.1f;  // half-width of the volume band around 1
    bool startOnStart = false;
    Ref<AudioSource> mainAudioSource;  // optional
    Ref<UI_Character_Anim> character_Anim;
    bool DisableObjectOnComplete = false;
    Ref<GameObject> dialogBox;
    bool typing = false;
    int counter = 0;  // characters typed so far
    std::string textToType;
    Ref<Text> textComponent;

    void StartTyping();
    void StopTyping();
    void UpdateText(std::string newText);
    void QuickSkip();
    bool IsTyping();
    void Type();
    void OffObject();

    void OnCreate() override;
    void OnActivate() override;
    void ValidateData(DataCheck& check) const override;
    void CheckLineFits(DataCheck& check) const;
    static void Reflect(TypeBuilder<TextTyper>& t);

private:
    size_t typedBytes_ = 0;  // the label's length in bytes: characters are UTF-8
};

}  // namespace tc
