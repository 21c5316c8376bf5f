#pragma once
// Plays the states of an AnimatorController on its object: each frame (in its own
// OnFrame, scaled seconds unless unscaledTime) the current state's clip advances by
// the frame time times speed times the state's speed, its tracks write the pose of
// the object and its children, and the clip's events reached in that stretch call
// their method on the object's components (every component that has it, through
// the type registry; a fault in one is logged and the others still run).
//
// The default state starts from its beginning each time the object becomes active.
// A looping clip raises each event once per loop; a non-looping one raises them
// once, writes its last pose and then leaves the object alone (so code may move it
// afterwards), going on to the state's `next` if it has one.
//
//   animator->Play("Wave");                 // from its start; unknown: an error logged
//   if (animator->normalizedTime() >= 1) ...
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/AnimatorController.h"
#include "platform/core/Reflection.h"

namespace tc {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;  // advance in real seconds (runs while time is stopped)

    // Starts the state from its beginning, also when it is the current one. A name
    // the controller does not have logs an error and changes nothing.
    void Play(const std::string& stateName);
    // Empty before any state played.
    const std::string& GetCurrentState() const { return current_; }
    // Loops done plus the fraction of the current one; 1 and more once a
    // non-looping clip has reached its end.
    float normalizedTime() const;
    double stateTime() const { return time_; }  // clip seconds since the state began

    void OnActivate() override;
    void OnFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Binding {
        const AnimationTrack* track = nullptr;
        Ref<GameObject> target;
        Ref<Component> owner;     // colour and sprite: the component whose field is written
        void* field = nullptr;    // into owner's memory; valid while owner is alive
        size_t lastKey = SIZE_MAX;  // step tracks: the key last written
    };
    void Bind();
    void ApplyPose(double t, bool force);
    void FireEvents(double from, double to, bool fromInclusive);
    void Fire(const ClipEvent& e);

    std::string current_;
    AnimatorState state_;  // a copy: the controller may be replaced while it plays
    double time_ = 0;
    bool fresh_ = false;  // Play ran and no frame has evaluated since
    bool ended_ = false;  // a non-looping clip reached its end
    unsigned generation_ = 0;
    std::vector<Binding> bindings_;
};

}  // namespace tc
