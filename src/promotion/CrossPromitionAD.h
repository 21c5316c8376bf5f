#pragma once
// A display slot of promoted items (needs an Image and a Button on its object).
// It rotates through the items of its kind meant for its screen, each for its own
// duration in real seconds; pressing it opens the item's store page with a
// referral tag naming this game, the slot kind and the screen. Without an item
// it opens defaultURL and looks again every defaultTime seconds.
//
// Icon slots keep their own position (plus the fixed iconIndex offset, so several
// icons on one screen differ); the other kinds share one position per kind.
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promotion/UTM_Data.h"

namespace tc::UTM {

class CrossPromitionAD : public Component {
public:
    UTM_Type type = UTM_Type::icon;
    Screen_Name screenName = Screen_Name::MainMenu;
    std::string defaultURL;
    Ref<Image> image;
    Ref<Button> button;
    int iconShowingIndex = 0;
    std::vector<ImageData> iconListCustom;
    int iconIndex = 0;
    static inline PerEngine<int> smartBannerIndex;
    static inline PerEngine<int> nativeIndex;
    static inline PerEngine<int> interstitialIndex;
    static inline PerEngine<int> videoNativeIndex;
    static inline PerEngine<int> videoFullScreenIndex;
    float defaultTime = 5;
    float calculatingTime = 0;
    bool isImageSwitched = false;

    void ButtonClickOpenURL(std::string url, std::string UTMname);
    void CalculateNextUTM();
    void CalculattionIcon(UTM_Type utmType, int& adIndex);
    void CalculattionsGeneral(UTM_Type utmType, int& adIndex);

    void OnActivate() override;
    void OnLateFrame() override;
    static void Reflect(TypeBuilder<CrossPromitionAD>& t);

private:
    void ShowDefault();
    void Show(const ImageData& item);
    bool OnThisScreen(const ImageData& item) const;
    std::string link_, linkName_;  // what a press opens now
};

}  // namespace tc::UTM
