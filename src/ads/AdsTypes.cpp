/*
 * Enters the ad types in the Registry in one pass, the enums and the plain record before the
 * components. Records and components go in under strings equal to their C++ names.
 */
#include "ads/AdsTypes.h"

#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "ads/GDPR_Manager.h"
#include "ads/InHouseAds.h"

namespace tc {

void RegisterAdsTypes() {
    Registry::AddEnum<AdType>();
    Registry::AddEnum<AdNetwork>();
    Registry::AddEnum<AdResult>();
    Registry::AddRecord<Info>("Info");
    Registry::AddComponent<AdmobController>("AdmobController");
    Registry::AddComponent<AdsController>("AdsController");
    Registry::AddComponent<GDPR_Manager>("GDPR_Manager");
    Registry::AddComponent<InHouseAds>("InHouseAds");
}

}  // namespace tc
