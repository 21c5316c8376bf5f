#pragma once
// The single entry point through which the game asks for ads. It lives for the
// whole run (kept across scene loads; a later duplicate destroys its own object).
// Only rewarded videos are ever shown: banner and interstitial requests answer false.
#include <functional>

#include "platform/core/Component.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {

enum class AdType { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2, LargeBanner = 3 };
enum class AdNetwork { VIDEO = 0, ADMOB = 1 };
enum class AdResult { SUCCSSEFUL = 0, FAILD = 1 };

class AdsController : public Component {
public:
    using OnAdSuccess = std::function<void()>;
    static Ref<AdsController> instance;

    bool ShowAd(AdType adType, int bannerPositionIndex);
    void HideBanner();

    void OnCreate() override;
    static void Reflect(TypeBuilder<AdsController>& t);

private:
    bool AdmobShowAd(AdType adType, int bannerPositionIndex);
};

}  // namespace tc
