#include "ads/AdsTypes.h"

#include "ads/AdsController.h"

namespace tc {

void RegisterAdsTypes() {
    Registry::AddEnum<AdType>("AdType", {{"BANNER", 0}, {"INTERSTITIAL", 1}, {"REWARDED", 2}, {"LargeBanner", 3}});
    Registry::AddEnum<AdNetwork>("AdNetwork", {{"VIDEO", 0}, {"ADMOB", 1}});
    Registry::AddEnum<AdResult>("AdResult", {{"SUCCSSEFUL", 0}, {"FAILD", 1}});
    Registry::AddComponent<AdsController>("AdsController");
}

}  // namespace tc
