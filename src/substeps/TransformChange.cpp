/*
 * Eases an object's local position, rotation and scale toward one pose at a time and moves on when
 * every switched-on channel has arrived. OnFrame lets TimedFrame decide whether to ease,
 * PerformCoreOperation moves the object and tests arrival, and StepIndex picks the next pose or
 * completes. Arrival flags last between frames, so the channels may arrive at different times.
 */
#include "substeps/TransformChange.h"

#include <algorithm>
#include <string>

#include "level/Step.h"
#include "platform/base/EngineError.h"
#include "platform/core/Time.h"

namespace tc {

namespace {
constexpr float kScaleReached = 0.1f;    // fixed, does not follow DisToCh
constexpr float kRotationReached = 1.0f;  // degrees

// Normalised interpolation along the shorter arc.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; flipping b on a negative dot product
    // keeps the blend from going the long way round.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

MyTransform& PoseAt(std::vector<MyTransform>& poses, int i) {
    // An empty list is caught too, since index 0 is already not below a size of 0.
    if (i < 0 || i >= static_cast<int>(poses.size()))
        throw EngineError("TransformChange: pose " + std::to_string(i) + " of " + std::to_string(poses.size()));
    return poses[static_cast<size_t>(i)];
}
}  // namespace

void MyTransform::Reflect(TypeBuilder<MyTransform>& t) {
    t.field("position", &MyTransform::position).field("rotation", &MyTransform::rotation).field("scale", &MyTransform::scale);
}

void TransformChange::OnFirstFrame() {
    isDelayComplete = false;
    timer = TimeToComplete;
    ThingsDoneStart();
    CallLater("StartAfterDelay", Delay);
}

void TransformChange::StartAfterDelay() { isDelayComplete = true; }

void TransformChange::OnFrame() {
    if (TimedFrame(timer)) PerformCoreOperation();
}

void TransformChange::PerformCoreOperation() {
    const MyTransform& r = PoseAt(Transforms, index);
    // The share of the remaining gap closed this frame: Speed 2 at 0.02 s gives 0.04, so a gap of
    // 10 shrinks to 9.6, then 9.216. The clamp keeps a long frame from overshooting the pose.
    const float t = std::clamp(Speed * Time::deltaTime(), 0.0f, 1.0f);
    Transform& op = *OperationObject;

    if (isPositionChange) {
        Vector3 p = op.localPosition();
        // A pose holds only x and y, so the object's local z becomes 0 as soon as this channel
        // runs.
        op.set_localPosition({p.x + (r.position.x - p.x) * t, p.y + (r.position.y - p.y) * t, 0});
        // Easing by a share below 1 does not close the gap fully, so arrival is a distance test.
        // The flag stays set while the other channels catch up.
        if (Vector2::Distance(op.localPosition(), r.position) <= DisToCh) pos = true;
    }
    if (isRotationChange) {
        const Quaternion target = Quaternion::Euler(r.rotation);
        op.set_localRotation(Nlerp(op.localRotation(), target, t));
        if (Quaternion::Angle(op.localRotation(), target) <= kRotationReached) rot = true;
    }
    if (isScaleChange) {
        Vector3 s = op.localScale();
        op.set_localScale({s.x + (r.scale.x - s.x) * t, s.y + (r.scale.y - s.y) * t, 0});
        if (Vector2::Distance(op.localScale(), r.scale) <= kScaleReached) scal = true;
    }

    // An undriven channel never sets its flag, so it matches its switch.
    if (isScaleChange != scal || isPositionChange != pos || isRotationChange != rot) return;
    // A flag left set would count as arrival at the next pose before the object got there. With
    // all three switches off, each call reaches this point and steps the index.
    pos = rot = scal = false;
    StepIndex();
}

void TransformChange::StepIndex() {
    const int count = static_cast<int>(Transforms.size());
    switch (_anim) {
        case AnimType::Repeat:
            index = index + 1 >= count ? 0 : index + 1;
            break;
        // With three poses, starting at index 0 and walking backward, the targets run 0, 0, 1, 2,
        // 2, 1, 0, 0.
        case AnimType::Yoyo:
            // The end index is held when the walk turns, so each end is aimed at twice.
            if (isAnimForward) {
                if (++index >= count) {
                    index = count - 1;
                    isAnimForward = false;
                }
            } else if (--index < 0) {
                index = 0;
                isAnimForward = true;
            }
            break;
        case AnimType::Once:
            // Reaching the last pose while the timer still runs changes nothing; the index stays,
            // and later arrivals at the same pose repeat the test.
            if (index < count - 1)
                ++index;
            else if (timer <= 0 && !substepCompleted)
                SubStepCompleted();
            break;
    }
}

void TransformChange::SubStepCompleted() {
    SubStep::SubStepCompleted();
    _parent->SubStepsCompleted();
}

void TransformChange::NoteEachTransForm() {
    const Transform& own = transform();
    // The slot must exist already: with two poses, indexNo may be 0 or 1, and other values throw.
    MyTransform& p = PoseAt(Transforms, indexNo);
    const Vector3 lp = own.localPosition(), ls = own.localScale();
    p.position = {lp.x, lp.y};
    p.rotation = own.eulerAngles();
    p.scale = {ls.x, ls.y};
}

void TransformChange::ValidateData(DataCheck& check) const {
    SubStep::ValidateData(check);
    // Without this check an empty list would show up only when the first eased frame throws in
    // PoseAt.
    if (Transforms.empty()) check.Fail("Transforms", "needs at least one pose");
}

void TransformChange::Reflect(TypeBuilder<TransformChange>& t) {
    t.base<SubStep>()
        .field("OperationObject", &TransformChange::OperationObject)
        .field("_anim", &TransformChange::_anim)
        .field("Speed", &TransformChange::Speed)
        .field("Transforms", &TransformChange::Transforms)
        .field("isPositionChange", &TransformChange::isPositionChange)
        .field("isRotationChange", &TransformChange::isRotationChange)
        .field("isScaleChange", &TransformChange::isScaleChange)
        .runtime("index", &TransformChange::index)
        .runtime("isAnimForward", &TransformChange::isAnimForward)
        .runtime("timer", &TransformChange::timer)
        .runtime("pos", &TransformChange::pos)
        .runtime("rot", &TransformChange::rot)
        .runtime("scal", &TransformChange::scal)
        .field("DisToCh", &TransformChange::DisToCh)
        .field("indexNo", &TransformChange::indexNo)
        .method("StartAfterDelay", &TransformChange::StartAfterDelay)
        .method("PerformCoreOperation", &TransformChange::PerformCoreOperation)
        .method("NoteEachTransForm", &TransformChange::NoteEachTransForm);
}

}  // namespace tc
