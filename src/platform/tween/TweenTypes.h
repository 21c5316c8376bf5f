#pragma once

namespace tc {

// Registers the tween enums (Ease, LoopType, TweenAnimationType) by name for data,
// and the TweenAnimation component. Safe to call more than once.
void RegisterTweenTypes();

}  // namespace tc
