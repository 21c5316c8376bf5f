#pragma once
// The patient of a level: swaps the face sprite on request and keeps the eyes in
// an endless open-and-close blink. The blink is one stored routine, so stopping it
// (CloseEyes) and running it again (StartBlinking) continues the same cycle after
// the wait it was stopped in.
//
//   patient->ChangeFaceExpression(FaceStatus::angry);   // faceSprites[2]
//   patient->CloseEyes();  ...  patient->StartBlinking();
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Sprite;
class SpriteRenderer;

enum class EyeStatus { close = 0, blink = 1 };
inline const EnumNames<EyeStatus>& NamesOf(EyeStatus) {
    static const EnumNames<EyeStatus> n{"EyeStatus", {{"close", EyeStatus::close}, {"blink", EyeStatus::blink}}};
    return n;
}
// A face value is also the index of its sprite in faceSprites.
enum class FaceStatus { normal = 0, smile = 1, angry = 2, confuse = 3 };
inline const EnumNames<FaceStatus>& NamesOf(FaceStatus) {
    static const EnumNames<FaceStatus> n{"FaceStatus", {
        {"normal", FaceStatus::normal}, {"smile", FaceStatus::smile}, {"angry", FaceStatus::angry},
        {"confuse", FaceStatus::confuse}
    }};
    return n;
}

class Character_Manager : public Component {
public:
    EyeStatus eyeStatus = EyeStatus::blink;  // at each activation; never changed at run time
    Ref<SpriteRenderer> Eye_Img;
    std::vector<std::shared_ptr<Sprite>> eyesSprites;  // [0] open, [1] closed
    float blinkTime = 0.2f;    // seconds closed per blink (scaled time)
    float OpenEyeTime = 3;     // seconds open between blinks (scaled time)
    FaceStatus faceStatus = FaceStatus::normal;
    Ref<SpriteRenderer> Face_Img;
    std::vector<std::shared_ptr<Sprite>> faceSprites;  // one per FaceStatus, in value order

    std::optional<WaitForSeconds> wait1, wait2;  // OpenEyeTime, blinkTime; remade at each activation
    Routine BlinkCycle;
    bool isBlinkCycleRunning = false;

    void ChangeFaceExpression(FaceStatus expression);
    void StartBlinking();
    void CloseEyes();
    void OpenEyes();

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Character_Manager>& t);

private:
    Routine Blink();
    void ShowEyes(size_t index);
};

}  // namespace tc
