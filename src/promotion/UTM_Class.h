#pragma once
// Asks the promotion server for this run's promoted items, once per app start,
// 1 s after it begins: a form POST to the "promotionServer" setting + "/api/getAds"
// with the bearer token of `userAccount` (setting "promotionTokens", never logged).
// A connection error is retried 5 times 1 s apart; a rate-limit page is not.
// Lives on the object of the UTM_Handler.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "promotion/UTM_Data.h"

namespace tc::UTM {

class UTM_Class : public Component {
public:
    User_Account userAccount = User_Account::Account0;
    bool debugLog = false;
    std::optional<WaitForSeconds> delayOneSecond;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    static void Reflect(TypeBuilder<UTM_Class>& t);

private:
    Routine Begin();
    Routine ServerRequest();
    std::string Token() const;
    Routine request_;
};

}  // namespace tc::UTM
