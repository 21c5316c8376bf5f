#pragma once
// Stand-in for the user-consent SDK. Consent information comes from settings:
// "consentRequired" (false: the form is never due), "consentFormAvailable" (true)
// and "consentInfoError" (a non-empty text makes every update fail with it). A
// choice once made (kept in the preference store) means consent is no longer
// required. Callbacks run on the main thread after "consentSeconds" (0.1 s) of
// real time.
//
//   ConsentStandIn::RequestConsentInfoUpdate(params, [](const std::string& error) { ... });
//   if (ConsentStandIn::IsConsentFormAvailable()) ConsentStandIn::LoadConsentForm(...);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ConsentForm.h"

namespace tc {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentStandIn {
public:
    static void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                         std::function<void(const std::string& error)> done);
    // Known after the first successful update.
    static bool IsConsentFormAvailable();
    static ConsentStatus GetConsentStatus();
    static void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string& error)> done);
    // Answers the form showing now (`consent accept|decline`); false when none shows.
    static bool Answer(bool accept);
};

}  // namespace tc
