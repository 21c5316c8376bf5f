#pragma once
// Offers the consent form 3 s after start, where the consent service says consent
// is required. The ads do not wait for it and never read its outcome; its errors
// are only logged.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/services/ConsentStandIn.h"

namespace tc {

class GDPR_Manager : public Component {
public:
    std::shared_ptr<ConsentForm> _consentForm;  // the form last loaded

    void OnConsentInfoUpdated(const std::string& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::string& error);
    void OnShowForm(const std::string& error);

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<GDPR_Manager>& t);

private:
    Routine Begin();
};

}  // namespace tc
