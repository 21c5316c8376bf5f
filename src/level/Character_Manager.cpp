/*
 * Drives a patient's eyes and face by swapping sprites on two renderers. A looping routine held in
 * BlinkCycle alternates open and closed eyes; activation starts it or closes the eyes, and
 * StartBlinking, OpenEyes and CloseEyes control it afterwards. The face changes through
 * ChangeFaceExpression, which the first frame calls with faceStatus. Sprites are looked up by
 * position, so the lists must be long enough, which ValidateData checks.
 */
#include "level/Character_Manager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {

namespace {
constexpr size_t kEyeOpen = 0, kEyeClosed = 1;
constexpr size_t kEyeSprites = 2;
constexpr size_t kFaceSprites = 4;  // one per FaceStatus
}  // namespace

void Character_Manager::OnActivate() {
    // Built anew on each activation, so changed times take effect the next time the object is
    // switched on.
    wait1.emplace(OpenEyeTime);
    wait2.emplace(blinkTime);
    if (eyeStatus == EyeStatus::blink) {
        BlinkCycle = StartRoutine(Blink(), "BlinkCycle");
    } else {
        CloseEyes();
    }
}

void Character_Manager::OnFirstFrame() { ChangeFaceExpression(faceStatus); }

void Character_Manager::OnDeactivate() {
    // The engine ends the routines of an inactive object anyway; stopping it here
    // keeps the stored cycle restartable from where it was.
    if (isBlinkCycleRunning) StopRoutine(BlinkCycle);
}

Routine Character_Manager::Blink() {
    for (;;) {
        isBlinkCycleRunning = true;
        ShowEyes(kEyeOpen);
        // With OpenEyeTime 3 and blinkTime 0.2, the eyes are open for 3 seconds and shut for 0.2,
        // a cycle of 3.2 seconds.
        co_await wait1;
        ShowEyes(kEyeClosed);
        co_await wait2;
    }
}

void Character_Manager::ShowEyes(size_t index) { Eye_Img->sprite = eyesSprites.at(index); }

void Character_Manager::ChangeFaceExpression(FaceStatus expression) {
    // The enum value is the index, so the sprites must follow the order of FaceStatus; at() throws
    // for a missing one.
    Face_Img->sprite = faceSprites.at(static_cast<size_t>(expression));
}

void Character_Manager::StartBlinking() {
    // A stopped cycle that has not ended is kept and resumed; a new one is made only when there is
    // none or it is done.
    if (!BlinkCycle.valid() || BlinkCycle.done()) BlinkCycle = Blink();
    // Running it again while it runs would cut its current wait short.
    if (gameObject().activeInHierarchy() && !BlinkCycle.running()) StartRoutine(BlinkCycle, "BlinkCycle");
}

void Character_Manager::CloseEyes() {
    if (isBlinkCycleRunning) {
        // A cycle left running would bring the open eyes back on its next pass.
        StopRoutine(BlinkCycle);
        isBlinkCycleRunning = false;
    }
    ShowEyes(kEyeClosed);
}

void Character_Manager::OpenEyes() {
    // A patient that never blinked has no cycle yet: make one, as StartBlinking does.
    if (!BlinkCycle.valid() || BlinkCycle.done()) BlinkCycle = Blink();
    if (gameObject().activeInHierarchy() && !BlinkCycle.running()) StartRoutine(BlinkCycle, "BlinkCycle");
    // Shown at once, because a resumed cycle may be in its closed wait, and on an inactive object
    // no cycle starts. Blinking goes on afterwards, so the eyes do not stay open.
    ShowEyes(kEyeOpen);
}

void Character_Manager::ValidateData(DataCheck& check) const {
    if (!Eye_Img) check.Fail("Eye_Img", "the eyes' sprite renderer is missing");
    if (!Face_Img) check.Fail("Face_Img", "the face's sprite renderer is missing");
    if (eyesSprites.size() < kEyeSprites)
        check.Fail("eyesSprites", "needs 2 sprites (open, closed), has " + std::to_string(eyesSprites.size()));
    if (faceSprites.size() < kFaceSprites)
        check.Fail("faceSprites",
                   "needs 4 sprites (normal, smile, angry, confuse), has " + std::to_string(faceSprites.size()));
}

void Character_Manager::Reflect(TypeBuilder<Character_Manager>& t) {
    t.field("eyeStatus", &Character_Manager::eyeStatus)
        .field("Eye_Img", &Character_Manager::Eye_Img)
        .field("eyesSprites", &Character_Manager::eyesSprites)
        .field("blinkTime", &Character_Manager::blinkTime)
        .field("OpenEyeTime", &Character_Manager::OpenEyeTime)
        .field("faceStatus", &Character_Manager::faceStatus)
        .field("Face_Img", &Character_Manager::Face_Img)
        .field("faceSprites", &Character_Manager::faceSprites)
        .runtime("isBlinkCycleRunning", &Character_Manager::isBlinkCycleRunning)
        .method("ChangeFaceExpression", &Character_Manager::ChangeFaceExpression)
        .method("StartBlinking", &Character_Manager::StartBlinking)
        .method("CloseEyes", &Character_Manager::CloseEyes)
        .method("OpenEyes", &Character_Manager::OpenEyes);
}

}  // namespace tc
