/*
 * Puts the tween enums and the tween component into the registry, so that data can refer to them
 * by name.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenAnimation.h"

namespace tc {

void RegisterTweenTypes() {
    Registry::AddEnum<Ease>();
    Registry::AddEnum<LoopType>();
    Registry::AddEnum<TweenAnimationType>();
    Registry::AddComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace tc
