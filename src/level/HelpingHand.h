#pragma once
// A sprite that glides from FromPos to ToPos (or pulses in place), its alpha and
// scale read from designer curves. The level's tutorial hand is one; level
// templates may carry more as plain movers. A mover arriving within 0.2 units of
// its target runs GameManager::RemoveTry, which is how a step waiting to put its
// instrument back completes.
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/AnimationCurve.h"
#include "platform/core/Reflection.h"

namespace tc {

class SpriteRenderer;

class HelpingHand : public Component {
public:
    Vector2 FromPos;  // local units
    Vector2 ToPos;    // local units
    Vector2 scaleStart;
    float AnimSpeed = 5;  // local units per second
    float delay = 0;      // seconds (scaled) before the sprite shows and moves
    bool moveOnce = false;
    bool isScaleChange = false;  // pulse in place instead of moving
    AnimationCurve curveFade;    // timer -> alpha; in pulse mode also restarts the pulse
    AnimationCurve curveScale;   // timer -> uniform scale, pulse mode
    bool isDelayComplete = false;
    float timer = 0;  // seconds
    Color Alpha;      // colour taken at activation, with the current alpha
    Ref<SpriteRenderer> OperationObject;

    void MoveHand();

    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<HelpingHand>& t);

private:
    void StartAfterDelay();
    void ChangeScale();
};

}  // namespace tc
