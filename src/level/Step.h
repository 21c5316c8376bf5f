#pragma once
// One treatment action of a level. A step is picked (tray instrument dragged onto
// a "TaskCollider", a tap anywhere, or an outside call), runs its sub-steps side by
// side, optionally puts the instrument back, advances progress and, 0.7 s after
// completing, activates NextStep or wins the level. Exactly one step is in play;
// step and sub-step objects start inactive in the level data.
//
// Calls scheduled by name still run after the step's object is deactivated; its
// routines (sub-step activation, hand-over) end when it becomes inactive.
#include <memory>
#include <optional>
#include <vector>

#include "level/Character_Manager.h"
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Sprite;
class SpriteRenderer;
class SubStep;
class AudioSource;

// How the sub-step phase starts (_input) and how the step goes on after its last
// sub-step (PutThrough).
enum class InputType { Auto = 0, Click = 1, Drag = 2 };
inline const EnumNames<InputType>& NamesOf(InputType) {
    static const EnumNames<InputType> n{"InputType", {
        {"Auto", InputType::Auto}, {"Click", InputType::Click}, {"Drag", InputType::Drag}
    }};
    return n;
}

struct TrayObject {
    std::shared_ptr<Sprite> PlaceHolder;  // the instrument as shown in the tray
    static void Reflect(TypeBuilder<TrayObject>& t);
};

class Step : public Component {
public:
    InputType _input = InputType::Auto;
    bool isPickFromTray = false;  // read on the level's first step only
    ::tc::TrayObject TrayObject;
    Ref<SpriteRenderer> TrayObjectPlaceHolder;  // optional; hidden when the sub-steps start
    bool IsHelpHand = false;
    bool changeScale = false;
    Vector2 TraySpriteScale{1, 1};  // x: the instrument's uniform scale in the tray
    Vector3 FromPos, ToPos;         // helping hand, its local units (x, y used)
    bool isExpressionChange = false;
    float ExpressionDely = 0.5f;  // seconds
    FaceStatus faceExpression = FaceStatus::normal;
    bool isEyeExpressionChange = false;
    EyeStatus eyeStatus = EyeStatus::blink;
    std::vector<Ref<SubStep>> _subSteps;
    bool isPutInTray = false;
    Ref<GameObject> PutTrayObjectPlaceHolder;
    InputType PutThrough = InputType::Auto;
    Ref<GameObject> NextStep;  // absent on the level's last step
    bool isThisForStitch = false;
    Ref<AudioSource> step_AS;
    float SfxTime = 0;    // seconds from the sub-step phase to the step sound
    float SfxTime_C = 0;  // seconds from the sub-step phase to its silencing; 0: never by time
    bool LastSubTask = false;
    int substepcompleted = 0;
    std::optional<WaitForSeconds> wait1;  // 0.35 s, made at the first frame

    void ProceedToPickFromTray();
    void ProceedToSubSteps();
    void SubStepsCompleted();
    void ProceedToPutInTray();
    void StepCompleted();
    void SFXPly();
    void SfxStop();

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Step>& t);

private:
    void ChangeEyeStatus();
    void ExpretionSound();
    void RevertCharacterExpression();
    Routine ActivateSubStep(float delay, Ref<GameObject> subStep);
    Routine CallNextStep();
    Character_Manager& Patient() const;
};

}  // namespace tc
