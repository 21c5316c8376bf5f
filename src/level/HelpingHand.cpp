/*
 * Animates a hand sprite by moving it or pulsing its scale. Activation places it at FromPos and
 * schedules the start; once the delay is over, each frame advances timer and runs one of the two
 * modes. The timer feeds the curves, and each mode also rewrites it: pulsing to start over, moving
 * to tie the fade to the distance left.
 */
#include "level/HelpingHand.h"

#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {

namespace {
constexpr float kArrival = 0.2f;    // units: close enough to count as arrived
constexpr float kNearTarget = 0.8f;  // units: the last stretch lets the fade run on

// Stops at the target instead of overshooting. From (0, 0) to (3, 4) the length is 5, so a maxStep
// of 1 gives (0.6, 0.8).
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    Vector2 d = to - from;
    float len = d.magnitude();
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}
}  // namespace

void HelpingHand::OnActivate() {
    Color c = OperationObject->color;
    // An earlier run can leave the sprite faded, so alpha goes back to 1 while the colour is kept.
    Alpha = {c.r, c.g, c.b, 1};
    OperationObject->color = Alpha;
    transform().set_localPosition({FromPos.x, FromPos.y, 0});
    CallLater("StartAfterDelay", delay);
}

void HelpingHand::StartAfterDelay() {
    if (auto* own = GetComponent<SpriteRenderer>()) own->set_enabled(true);
    isDelayComplete = true;
}

void HelpingHand::OnFrame() {
    if (!isDelayComplete) return;
    timer += Time::deltaTime();
    if (isScaleChange)
        ChangeScale();
    else
        MoveHand();
}

void HelpingHand::ChangeScale() {
    float v = curveScale.Evaluate(timer);
    scaleStart = {v, v};
    OperationObject->transform().set_localScale({v, v, 0});
    // In this mode the fade curve only sets the pulse length: one that falls to 0.5 at 1.2 s
    // restarts the pulse about every 1.2 s.
    if (curveFade.Evaluate(timer) <= 0.5f) timer = 0;
}

void HelpingHand::MoveHand() {
    // MoveHand is also registered in Reflect, so it can be called without the mode choice made in
    // OnFrame.
    if (isScaleChange) return;
    Vector3 p = transform().localPosition();
    Vector2 next = MoveTowards({p.x, p.y}, ToPos, AnimSpeed * Time::deltaTime());
    transform().set_localPosition({next.x, next.y, 0});

    // Holds on each frame the hand stays in range, so the callbacks run again until one empties
    // the list.
    if (Vector2::Distance(next, ToPos) < kArrival) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && !gm->RemoveTry.empty()) gm->InvokeRemoveTry();
    }
    if (!moveOnce) {
        // Far from the target the timer is held at 0.6: a 0.02 s frame makes it 0.62 and it is set
        // back. Within 0.8 units it jumps to 0.8 and runs on, playing the end of the fade. On
        // arrival the hand returns to FromPos with the timer at 0.
        float d = Vector2::Distance(next, ToPos);
        if (d <= kArrival) {
            transform().set_localPosition({FromPos.x, FromPos.y, 0});
            timer = 0;
        } else if (d <= kNearTarget && timer < 0.7f) {
            timer = 0.8f;
        } else if (d > kNearTarget && timer < 0.7f) {
            timer = 0.6f;
        }
    }
    Alpha.a = curveFade.Evaluate(timer);
    OperationObject->color = Alpha;
}

// Without this reset, a hand activated again would move at once instead of waiting for its delay.
void HelpingHand::OnDeactivate() {
    isDelayComplete = false;
    timer = 0;
}

void HelpingHand::ValidateData(DataCheck& check) const {
    if (!OperationObject) check.Fail("OperationObject", "the sprite renderer the hand drives is missing");
}

void HelpingHand::Reflect(TypeBuilder<HelpingHand>& t) {
    t.field("FromPos", &HelpingHand::FromPos)
        .field("ToPos", &HelpingHand::ToPos)
        .runtime("scaleStart", &HelpingHand::scaleStart)
        .field("AnimSpeed", &HelpingHand::AnimSpeed)
        .field("delay", &HelpingHand::delay)
        .field("moveOnce", &HelpingHand::moveOnce)
        .field("isScaleChange", &HelpingHand::isScaleChange)
        .field("curveFade", &HelpingHand::curveFade)
        .field("curveScale", &HelpingHand::curveScale)
        .runtime("isDelayComplete", &HelpingHand::isDelayComplete)
        .runtime("timer", &HelpingHand::timer)
        .runtime("Alpha", &HelpingHand::Alpha)
        .field("OperationObject", &HelpingHand::OperationObject)
        .method("StartAfterDelay", &HelpingHand::StartAfterDelay)
        .method("MoveHand", &HelpingHand::MoveHand);
}

}  // namespace tc
