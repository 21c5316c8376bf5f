/*
 * Answers consent questions from settings and the stored choice, with delays like an SDK's. An
 * update waits on a main-thread timer, then copies the settings into state held per engine. The
 * form and status queries read that state, so a successful update has to come first. Loading waits
 * the same delay before it hands out a form.
 */
#include "platform/services/ConsentStandIn.h"

#include "platform/core/EngineLocal.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
struct ConsentState {
    explicit ConsentState(Engine&) {}
    bool updated = false;
    bool formAvailable = false;
    bool required = false;
};
EngineLocal<ConsentState> gState;

ConsentState& Require() {
    ConsentState* s = gState.Get();
    if (!s) throw EngineError("the consent service needs a running engine");
    return *s;
}

double Delay() { return Settings::GetNumber("consentSeconds", 0.1); }
}  // namespace

void ConsentStandIn::RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                              std::function<void(const std::string&)> done) {
    Require();
    // The settings are read when the timer fires, not at the call, so a change made during the
    // delay counts. On an error the fields keep what an earlier successful update left.
    MainThread::After(Delay(), [done = std::move(done)] {
        const std::string error = Settings::GetString("consentInfoError");
        if (error.empty()) {
            ConsentState& s = Require();
            s.updated = true;
            s.formAvailable = Settings::GetBool("consentFormAvailable", true);
            s.required = Settings::GetBool("consentRequired", false);
        }
        if (done) done(error);
    });
}

bool ConsentStandIn::IsConsentFormAvailable() {
    ConsentState& s = Require();
    return s.updated && s.formAvailable;
}

ConsentStatus ConsentStandIn::GetConsentStatus() {
    ConsentState& s = Require();
    if (!s.updated) return ConsentStatus::Unknown;
    // A stored choice outranks the required flag: with consentRequired true and "declined" stored,
    // the result is still Obtained.
    if (PreferenceStore::HasKey("ConsentChoice")) return ConsentStatus::Obtained;
    return s.required ? ConsentStatus::Required : ConsentStatus::NotRequired;
}

void ConsentStandIn::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)> done) {
    MainThread::After(Delay(), [done = std::move(done)] {
        // Checked after the delay, so an update that completes in the meantime counts.
        if (!IsConsentFormAvailable()) {
            if (done) done(nullptr, "No consent form is available.");
            return;
        }
        if (done) done(std::make_shared<ConsentForm>(), "");
    });
}

bool ConsentStandIn::Answer(bool accept) { return ConsentForm::AnswerShowing(accept); }

}  // namespace tc
