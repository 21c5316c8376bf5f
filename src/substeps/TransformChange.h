#pragma once
// A sub-step that eases one object through a list of poses (local position,
// rotation, scale), once, back and forth, or in a loop, and reports to its step by
// arrival at the last pose (Once) or when TimeToComplete has run out after the delay.
// After completion it goes on moving until the step deactivates it.
#include <vector>

#include "level/SubStep.h"
#include "platform/base/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/Reflection.h"

namespace tc {

enum class AnimType { Once = 0, Yoyo = 1, Repeat = 2 };
inline const EnumNames<AnimType>& NamesOf(AnimType) {
    static const EnumNames<AnimType> n{"AnimType", {
        {"Once", AnimType::Once}, {"Yoyo", AnimType::Yoyo}, {"Repeat", AnimType::Repeat}
    }};
    return n;
}

// One pose: local position and scale (x, y), local rotation as Euler degrees.
struct MyTransform {
    Vector2 position;
    Vector3 rotation;
    Vector2 scale{1, 1};
    static void Reflect(TypeBuilder<MyTransform>& t);
};

class TransformChange : public SubStep {
public:
    Ref<Transform> OperationObject;
    AnimType _anim = AnimType::Once;
    float Speed = 1;  // interpolation rate per second
    std::vector<MyTransform> Transforms;
    bool isPositionChange = false;
    bool isRotationChange = false;
    bool isScaleChange = false;
    float DisToCh = 0.1f;  // world units within which a position counts as reached
    int indexNo = 0;       // the pose NoteEachTransForm writes

    int index = 0;
    bool isAnimForward = false;  // Yoyo direction; false walks toward lower indices
    float timer = 0;             // scaled s left of TimeToComplete
    bool pos = false, rot = false, scal = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void StartAfterDelay();
    // One frame of easing toward the pose at `index`, then the arrival test.
    void PerformCoreOperation();
    void SubStepCompleted() override;
    // Authoring: stores this object's own pose (not OperationObject's) at indexNo.
    void NoteEachTransForm();

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<TransformChange>& t);

private:
    void StepIndex();
};

}  // namespace tc
