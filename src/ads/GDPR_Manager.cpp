/*
 * Runs the consent flow as a chain of callbacks: a wait, an info request, a form load, then the
 * form itself if consent is required. Each callback holds a Ref to the component and does nothing
 * once that is gone. An answered form leads back to a load, so the chain goes round until the
 * status is no longer Required or a step reports an error.
 */
#include "ads/GDPR_Manager.h"

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace tc {

void GDPR_Manager::OnFirstFrame() { StartRoutine(Begin(), "Start"); }

Routine GDPR_Manager::Begin() {
    co_await WaitForSeconds(3);
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = DebugGeography::EEA;
    request.testDeviceHashedIds.push_back(Settings::GetString("consentTestDeviceId"));
    Ref<GDPR_Manager> self(this);
    ConsentStandIn::RequestConsentInfoUpdate(request, [self](const std::string& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void GDPR_Manager::OnConsentInfoUpdated(const std::string& error) {
    // An empty string means success here and in the later callbacks. An error ends the chain, as
    // no step retries.
    if (!error.empty()) {
        Log::Error(error);
        return;
    }
    if (ConsentStandIn::IsConsentFormAvailable()) LoadConsentForm();
}

void GDPR_Manager::LoadConsentForm() {
    Ref<GDPR_Manager> self(this);
    ConsentStandIn::LoadConsentForm([self](std::shared_ptr<ConsentForm> form, const std::string& error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void GDPR_Manager::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::string& error) {
    if (!error.empty()) {
        Log::Error(error);
        return;
    }
    // Kept before the status is tested, so the form loaded after the final answer is held too,
    // though it is not shown.
    _consentForm = std::move(form);
    if (ConsentStandIn::GetConsentStatus() != ConsentStatus::Required) return;
    Ref<GDPR_Manager> self(this);
    _consentForm->Show([self](const std::string& e) {
        if (self) self->OnShowForm(e);
    });
}

// Reloaded after every answer; shown again only while consent is still required.
void GDPR_Manager::OnShowForm(const std::string& error) {
    if (!error.empty()) {
        Log::Error(error);
        return;
    }
    LoadConsentForm();
}

void GDPR_Manager::Reflect(TypeBuilder<GDPR_Manager>& t) { t.method("LoadConsentForm", &GDPR_Manager::LoadConsentForm); }

}  // namespace tc
