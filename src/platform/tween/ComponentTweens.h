#pragma once
// Tween factories for the graphics and user-interface components. Each is bound to
// its component (and so to its game object): destroying either ends the tween.
// Alphas and normalized positions are 0..1; sizes world units; durations seconds.
//
//   Tweening::Fade(*fadeImage, 0, 1.0f).SetDelay(delay).SetUpdate(true).OnComplete([this] { OffFadeImg(); });
#include "platform/base/Math.h"
#include "platform/tween/Tween.h"

namespace tc {

class SpriteRenderer;
class Graphic;
class Camera;
class Slider;
class ScrollRect;

namespace Tweening {

// The alpha alone: the colour's other channels stay free for other code.
Tween Fade(SpriteRenderer& r, float endAlpha, float duration);
Tween Fade(Graphic& g, float endAlpha, float duration);  // Image, Text
Tween ToColor(SpriteRenderer& r, Color end, float duration);
Tween ToColor(Graphic& g, Color end, float duration);
Tween OrthoSize(Camera& c, float end, float duration);
// Through the slider's own setter: it clamps (and rounds with whole numbers) and
// notifies its listeners.
Tween Value(Slider& s, float end, float duration);
// Through the scroll view's own setters, which keep the content in its limits.
Tween NormalizedPos(ScrollRect& s, Vector2 end, float duration);
Tween HorizontalNormalizedPos(ScrollRect& s, float end, float duration);
Tween VerticalNormalizedPos(ScrollRect& s, float end, float duration);

}  // namespace Tweening
}  // namespace tc
