#include "ads/AdsTypes.h"

#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "ads/GDPR_Manager.h"
#include "ads/InHouseAds.h"

namespace tc {

void RegisterAdsTypes() {
    Registry::AddEnum<AdType>("AdType", {{"BANNER", 0}, {"INTERSTITIAL", 1}, {"REWARDED", 2}, {"LargeBanner", 3}});
    Registry::AddEnum<AdNetwork>("AdNetwork", {{"VIDEO", 0}, {"ADMOB", 1}});
    Registry::AddEnum<AdResult>("AdResult", {{"SUCCSSEFUL", 0}, {"FAILD", 1}});
    Registry::AddRecord<Info>("Info");
    Registry::AddComponent<AdmobController>("AdmobController");
    Registry::AddComponent<AdsController>("AdsController");
    Registry::AddComponent<GDPR_Manager>("GDPR_Manager");
    Registry::AddComponent<InHouseAds>("InHouseAds");
}

}  // namespace tc
