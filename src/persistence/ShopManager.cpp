/*
 * Asks AdsController for a rewarded ad and hands it GiveReward as the success callback, so
 * pressing the button adds no coins by itself; the callback adds them through MenuUI_Manager.
 */
#include "persistence/ShopManager.h"

#include "ads/AdsController.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

void ShopManager::WatchAdGetCoins() {
    AdsController::instance->ShowAd(AdNetwork::ADMOB, AdType::REWARDED, AdsController::OnAdSuccess(this, &ShopManager::GiveReward));
}

void ShopManager::GiveReward() { MenuUI_Manager::instance->AddCoins(kCoinsPerVideo); }

void ShopManager::Reflect(TypeBuilder<ShopManager>& t) {
    t.method("WatchAdGetCoins", &ShopManager::WatchAdGetCoins).method("GiveReward", &ShopManager::GiveReward);
}

}  // namespace tc
