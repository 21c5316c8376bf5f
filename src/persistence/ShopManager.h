#pragma once
// The coin shop screen: a rewarded video pays 500 coins. The result of the request
// is ignored: with no video loaded nothing is paid and nothing is said; offline the
// reward runs at once.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class ShopManager : public Component {
public:
    static constexpr int kCoinsPerVideo = 500;

    void WatchAdGetCoins();  // bound to the video button
    void GiveReward();       // the video's reward

    static void Reflect(TypeBuilder<ShopManager>& t);
};

}  // namespace tc
