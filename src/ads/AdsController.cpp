#include "ads/AdsController.h"

#include "platform/core/GameObject.h"

namespace tc {

Ref<AdsController> AdsController::instance;

void AdsController::OnCreate() {
    if (instance && instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    instance = Ref<AdsController>(this);
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
}

bool AdsController::ShowAd(AdType adType, int bannerPositionIndex) { return AdmobShowAd(adType, bannerPositionIndex); }

// Banners, large banners and interstitials are never requested from a network.
bool AdsController::AdmobShowAd(AdType adType, int bannerPositionIndex) { return false; }

// No banner is ever created, so there is none to hide.
void AdsController::HideBanner() {}

void AdsController::Reflect(TypeBuilder<AdsController>& t) { t.method("HideBanner", &AdsController::HideBanner); }

}  // namespace tc
