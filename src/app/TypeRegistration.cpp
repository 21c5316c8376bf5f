/*
 * Gathers the registration functions of the engine and game modules behind one call that does its
 * work once per process. A module added to the list belongs after those whose types it refers to.
 */
#include "app/TypeRegistration.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "audio/GameAudioTypes.h"
#include "level/LevelTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/Template.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "promotion/PromotionTypes.h"
#include "screens/ScreensTypes.h"
#include "substeps/SubstepsTypes.h"

namespace tc::app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the list runs, so a call that comes back in from one of these functions returns
    // at once.
    done = true;
    // Engine modules first: game types refer to their fields and bases.
    RegisterDataAssetLoaders();
    RegisterPhysicsTypes();
    RegisterGraphicsTypes();
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
    RegisterSubstepsTypes();
    RegisterPersistenceTypes();
    RegisterScreensTypes();
    RegisterGameAudioTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    RegisterPromotionTypes();
}

}  // namespace tc::app
