#pragma once
// The base of every sub-step kind. A sub-step sits on its own object, listed in its
// step's _subSteps; the step activates that object DelayToActivateSubStep seconds
// after its sub-step phase starts. The kind then does its own activation work once
// (before its first frame), runs its operation and reports its end to _parent once.
//
// ThingsDoneStart and SubStepCompleted are the two operations a kind may override;
// the base versions apply the designer's on-start and on-complete object lists.
//
//   void MyKind::OnFirstFrame() { isDelayComplete = false; ThingsDoneStart(); CallLater("StartAfterDelay", Delay); }
//   void MyKind::SubStepCompleted() { SubStep::SubStepCompleted(); _parent->SubStepsCompleted(); }
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace tc {

class Step;

class SubStep : public Component {
public:
    float Delay = 0;                   // scaled s, from the kind's own start to its operation
    float DelayToActivateSubStep = 0;  // scaled s, from the step's sub-step phase to activation
    float TimeToComplete = 0;          // scaled s, as each kind uses it
    bool CanActivateObjectOnStart = false;
    std::vector<Ref<GameObject>> ObjectToActivate_OnStart;
    bool CanActivateObjectOnComplete = false;
    std::vector<Ref<GameObject>> ObjectToActivate;
    bool CanDisableObjectOnStart = false;
    std::vector<Ref<GameObject>> ObjectToDisable;
    bool CanDisableObjectOnComplete = false;
    std::vector<Ref<GameObject>> ObjectToDisable_onComplete;
    Ref<Step> _parent;  // the step that lists this sub-step; set in data only

    // Base activation work: hide ObjectToDisable, then show ObjectToActivate_OnStart.
    virtual void ThingsDoneStart();
    // Base completion: mark complete, show ObjectToActivate, hide ObjectToDisable_onComplete.
    // Kinds that override it report to _parent themselves.
    virtual void SubStepCompleted();

    bool IsDelayComplete() const { return isDelayComplete; }
    bool IsSubStepCompleted() const { return substepCompleted; }

    static void Reflect(TypeBuilder<SubStep>& t);

protected:
    // The frame work the timed kinds share, before their own work: false until the
    // delay has passed; with TimeToComplete > 0 it counts `timer` down (scaled s) and,
    // when that runs out on a sub-step not yet complete, completes it and ends the
    // frame's work there (false).
    bool TimedFrame(float& timer);
    // Each in array order; a null entry throws EngineError and stops the rest.
    static void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active);

    bool isDelayComplete = false;
    bool isClicked = false;
    bool substepCompleted = false;
};

}  // namespace tc
