/*
 * Chooses the item a slot shows, times its stay and builds the address that a press opens.
 * OnActivate picks the first item; OnLateFrame counts calculatingTime down and calls
 * CalculateNextUTM when it runs out, which hands over to the icon or the general method by kind.
 * Both read the lists that UTM_Handler fills as pictures arrive, and normally finish in Show or
 * ShowDefault, which set the link and the next wait together.
 */
#include "promotion/CrossPromitionAD.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Time.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"
#include "promotion/UTM_Handler.h"

namespace tc::UTM {

void CrossPromitionAD::OnActivate() {
    // Set before the first choice, so an icon slot that finds nothing for its screen still waits
    // defaultTime before trying again.
    calculatingTime = defaultTime;
    switch (type) {
        case UTM_Type::icon: iconShowingIndex = 0; break;
        // This position is shared, so activating one banner slot restarts the rotation for the
        // other banner slots as well; the same goes for native. The interstitial and video kinds
        // keep their place.
        case UTM_Type::smartBanner: smartBannerIndex = 0; break;
        case UTM_Type::native: nativeIndex = 0; break;
        default: break;
    }
    image = GetComponentRef<Image>();
    button = GetComponentRef<Button>();
    if (button) {
        // Activation can happen more than once; without this, one press would open the link
        // several times.
        button->onClick.RemoveAllListeners();
        Ref<CrossPromitionAD> self(this);
        button->onClick.AddListener([self] {
            // The link is read at the press, not when the listener is added, so it belongs to the
            // item on show at that moment.
            if (self) self->ButtonClickOpenURL(self->link_, self->linkName_);
        });
    }
    CalculateNextUTM();
}

// Real time: slots keep rotating while the game is paused.
void CrossPromitionAD::OnLateFrame() {
    calculatingTime -= Time::unscaledDeltaTime();
    if (calculatingTime <= 0) CalculateNextUTM();
}

void CrossPromitionAD::CalculateNextUTM() {
    isImageSwitched = true;
    switch (type) {
        case UTM_Type::icon: CalculattionIcon(type, iconShowingIndex); break;
        case UTM_Type::smartBanner: CalculattionsGeneral(type, smartBannerIndex); break;
        case UTM_Type::native: CalculattionsGeneral(type, nativeIndex); break;
        case UTM_Type::interstitial: CalculattionsGeneral(type, interstitialIndex); break;
        case UTM_Type::videoNative: CalculattionsGeneral(type, videoNativeIndex); break;
        case UTM_Type::videoFullScreen: CalculattionsGeneral(type, videoFullScreenIndex); break;
    }
    isImageSwitched = false;
}

// Leaves the picture as it is; only the link, its name and the wait change.
void CrossPromitionAD::ShowDefault() {
    link_ = defaultURL;
    linkName_ = "Default";
    calculatingTime = defaultTime;
}

bool CrossPromitionAD::OnThisScreen(const ImageData& item) const {
    // The comparison is exact text, so an item must list "MainMenu" with that spelling and case.
    // An item with no screens matches none.
    const std::string name = ScreenNameText(screenName);
    return std::find(item.screen.begin(), item.screen.end(), name) != item.screen.end();
}

void CrossPromitionAD::Show(const ImageData& item) {
    image->sprite = item.sprite;
    link_ = item.link;
    linkName_ = item.title;
    // A duration of 0 or less makes the slot move on at the next late frame.
    calculatingTime = static_cast<float>(item.duration);
}

// A failure leaves the slot as it was; with no icon for this screen that means a
// new try every frame.
void CrossPromitionAD::CalculattionIcon(UTM_Type utmType, int& adIndex) {
    try {
        auto* list = UTM_Handler::GetList(utmType);
        if (!list || list->empty()) return ShowDefault();
        for (auto& item : *list) {
            // Items are matched by their sprite object, so going through the list again on each
            // change adds only new arrivals. The copies kept here share ownership of the sprite,
            // which UTM_Handler::OnLowMemory takes into account.
            const bool known = std::any_of(iconListCustom.begin(), iconListCustom.end(),
                                           [&](const ImageData& d) { return d.sprite == item.sprite; });
            if (OnThisScreen(item) && !known) iconListCustom.push_back(item);
        }
        const int size = static_cast<int>(iconListCustom.size());
        if (size == 0) return;
        int index = iconIndex + adIndex;
        // With iconIndex 2, adIndex 1 and 3 icons, the sum 3 wraps to 0. It also covers a list
        // that got shorter after low memory.
        if (index >= size) index %= size;
        const ImageData& item = iconListCustom.at(static_cast<size_t>(index));
        Show(item);
        adIndex += 1;
        if (adIndex >= size) adIndex = 0;
        if (auto* h = UTM_Handler::Instance())
            h->AnalyticsSent(item.title + "_" + ScreenNameText(screenName) + "_" + TypeName(type));
    } catch (const std::exception&) {
    }
}

void CrossPromitionAD::CalculattionsGeneral(UTM_Type utmType, int& adIndex) {
    try {
        auto* list = UTM_Handler::GetList(utmType);
        if (!list || list->empty()) return ShowDefault();
        const int size = static_cast<int>(list->size());
        // The position is shared and may stand at or past the end: after the last of 3 items it is
        // 3, and 3 % 3 starts again at 0.
        if (adIndex >= size) adIndex %= size;
        const ImageData* item = nullptr;
        // These two kinds ignore the item's screen list and simply take the next one.
        if (utmType == UTM_Type::interstitial || utmType == UTM_Type::videoFullScreen) {
            item = &list->at(static_cast<size_t>(adIndex));
        } else {
            // Looks at each item at most once, going round the end. With 3 items, position 2 and
            // only item 0 meant for this screen, it tries 2, wraps to 0 and stops there.
            for (int tries = 0; tries < size && !item; ++tries) {
                if (OnThisScreen(list->at(static_cast<size_t>(adIndex)))) {
                    item = &list->at(static_cast<size_t>(adIndex));
                } else if (++adIndex >= size) {
                    adIndex = 0;
                }
            }
            if (!item) return ShowDefault();
        }
        Show(*item);
        adIndex += 1;
        if (adIndex > size) adIndex = 0;
        if (auto* h = UTM_Handler::Instance())
            h->AnalyticsSent(item->title + "_" + ScreenNameText(screenName) + "_" + TypeName(type));
    } catch (const std::exception&) {
    }
}

void CrossPromitionAD::ButtonClickOpenURL(std::string url, std::string UTMname) {
    UTM_Handler* handler = UTM_Handler::Instance();
    const std::string platform = DeviceBridge::Platform();
    const std::string kind = TypeName(type), screen = ScreenNameText(screenName);
    if (platform == "android") {
        std::string link = url, lower = url;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // True only when the text starts with "com.", a bare package name: "com.Foo.Bar" becomes
        // the details page plus "?id=com.foo.bar". Other links keep their case.
        if (lower.rfind("com.", 0) == 0) {
            const std::string page = Settings::GetString("appDetailsUrl");
            link = page + (page.find('?') == std::string::npos ? "?id=" : "&id=") + lower;
        }
        // Drops a referral tag already in the link, with all that follows it, so that the address
        // carries just the one added below.
        if (auto cut = link.find("&referrer=utm_source"); cut != std::string::npos) link.erase(cut);
        const std::string code = handler ? handler->GetProjectAbbreviation() : DeviceBridge::ProductName();
        std::string address = link + "&referrer=utm_source%3D" + code + "_" + kind + "_" + screen;
        // The product name can contain spaces: "My Game" goes into the tag as "MyGame".
        std::erase(address, ' ');
        DeviceBridge::OpenURL(address);
        if (handler) handler->ShowDebugLog("Referral : " + address, DebugType::Log);
    } else if (platform == "ios") {
        DeviceBridge::OpenURL(url);
    }
    // The click is recorded on other platforms too, where no address is opened.
    if (handler) handler->AnalyticsSent(UTMname + "_" + screen + "_" + kind, {{"CTR", "1"}});
}

void CrossPromitionAD::Reflect(TypeBuilder<CrossPromitionAD>& t) {
    t.field("type", &CrossPromitionAD::type)
        .field("screenName", &CrossPromitionAD::screenName)
        .field("defaultURL", &CrossPromitionAD::defaultURL)
        .field("iconIndex", &CrossPromitionAD::iconIndex)
        .field("defaultTime", &CrossPromitionAD::defaultTime)
        .runtime("iconShowingIndex", &CrossPromitionAD::iconShowingIndex)
        .runtime("calculatingTime", &CrossPromitionAD::calculatingTime)
        .runtime("isImageSwitched", &CrossPromitionAD::isImageSwitched)
        .method("CalculateNextUTM", &CrossPromitionAD::CalculateNextUTM);
}

}  // namespace tc::UTM
