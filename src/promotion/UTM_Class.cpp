/*
 * Fetches the list of promoted items and passes it to UTM_Handler. OnFirstFrame starts Begin,
 * which waits, checks network and memory through the handler and then starts ServerRequest. That
 * routine posts the form, repeats it after connection errors, parses the answer and gives the
 * record to LoadAndAsignDataByRecursive from index 0, which fetches the pictures. The handler is
 * looked up again after each wait for an answer, since it may be gone by then.
 */
#include "promotion/UTM_Class.h"

#include "platform/core/Log.h"
#include "platform/core/JsonUtility.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"
#include "platform/services/WebRequest.h"
#include "promotion/UTM_Handler.h"

namespace tc::UTM {

namespace {
// 4,194,304 bytes, the figure that appears in the warning when an answer is refused for its size.
constexpr size_t kMaxAnswerBytes = 4 * 1024 * 1024;
}  // namespace

// Both routines await this delay, so it has to exist before the first frame starts them.
void UTM_Class::OnCreate() { delayOneSecond.emplace(1.0f); }

void UTM_Class::OnFirstFrame() { StartRoutine(Begin(), "Start"); }

void UTM_Class::OnDeactivate() {
    if (request_.valid()) StopRoutine(request_);
}

Routine UTM_Class::Begin() {
    co_await delayOneSecond;
    UTM_Handler* handler = UTM_Handler::Instance();
    if (!handler) co_return;
    if (handler->IsNoInternet()) {
        handler->ShowDebugLog("Internet Not Available.", DebugType::LogError);
        co_return;
    }
    if (handler->IsLowMemory()) {
        handler->ShowDebugLog("Not Enough Memory Available.", DebugType::LogError);
        co_return;
    }
    // Keeps to one request at a time: an earlier one still held here is stopped before its handle
    // is overwritten.
    if (request_.valid()) StopRoutine(request_);
    request_ = StartRoutine(ServerRequest(), "ServerRequest");
}

// The tokens by account: a list indexed by the account, or an object keyed by its
// number. Outside 0 to 3 the header goes out empty.
std::string UTM_Class::Token() const {
    const int account = static_cast<int>(userAccount);
    if (account < 0 || account > 3) return "";
    const auto tokens = Settings::Get("promotionTokens");
    // Stays null when the setting has no entry for the account in either shape; the string check
    // at the end then gives an empty token.
    nlohmann::json t;
    if (tokens.is_array() && account < static_cast<int>(tokens.size())) t = tokens[account];
    if (tokens.is_object() && tokens.contains(std::to_string(account))) t = tokens[std::to_string(account)];
    return t.is_string() ? t.get<std::string>() : "";
}

Routine UTM_Class::ServerRequest() {
    int failures = 0;
    std::shared_ptr<WebRequest> op;  // outside the loop: a retry replaces it
    const std::string url = Settings::GetString("promotionServer") + "/api/getAds";
    for (bool send = true; send;) {
        // Only the connection error path at the bottom of the loop sets this again, so any answer
        // that arrives ends the loop.
        send = false;
        UTM_Handler* handler = UTM_Handler::Instance();
        if (!handler) co_return;
        const std::string token = Token();
        op = WebRequest::PostForm(url,
                                  {{"package", DeviceBridge::PackageId()}, {"header", "0"}, {"utm_format", "1"}},
                                  {{"Authorization", token.empty() ? "" : "Bearer " + token}}, kMaxAnswerBytes);
        handler->AnalyticsSent("UTM_ServerRequest_Send");
        // The wait holds no owner of the request: a copy of a shared pointer in an
        // awaited temporary is not counted reliably by every compiler.
        const WebRequest* pending = op.get();
        co_await WaitUntil([pending] { return pending->isDone; });
        if (!op->connectionError) break;
        handler = UTM_Handler::Instance();
        if (!handler) co_return;
        handler->ShowDebugLog(
            "Network Connection Error (retry - " + std::to_string(failures + 1) + " time(s)). Error: " + op->error,
            DebugType::LogError);
        // The first five failures each lead to another try and the sixth ends the routine, so the
        // form is sent at most six times.
        if (failures >= 5) {
            handler->AnalyticsSent("UTM_ServerRequest_Error", {{"error", op->error}});
            co_return;
        }
        ++failures;
        co_await delayOneSecond;
        send = true;
    }
    UTM_Handler* handler = UTM_Handler::Instance();
    if (!handler) co_return;
    try {
        const std::string text = op->text();
        handler->ShowDebugLog("API Response : \n" + text, DebugType::Log);
        // The rate limit page is HTML, so it is recognised by its title before the parser would
        // reject it as bad data.
        if (text.find("<title>Too Many Requests</title>") != std::string::npos) {
            handler->ShowDebugLog("Too Many Requests to Server. Wait for 10 mints, then Re-Launch the Application",
                                  DebugType::LogError);
            co_return;
        }
        // Checked before parsing; the throw leads to the same refusal path as malformed JSON.
        if (op->tooLarge) throw EngineError("the answer is more than the " + std::to_string(kMaxAnswerBytes) + " bytes allowed");
        // Shared because the picture downloads go on over many frames after this routine has
        // ended, each one passing the record to the next.
        auto obj = std::make_shared<UTM_Obj_Class>();
        JsonUtility::FromJsonOverwrite(text, *obj);
        handler->LoadAndAsignDataByRecursive(obj, 0);
        handler->AnalyticsSent("UTM_ServerRequest_Successful");
    } catch (const std::exception& e) {
        // Where the answer came from and why it was refused, whether or not debugLog is on.
        Log::Warning("promotion: the answer of " + url + " is refused: " + e.what());
        handler->ShowDebugLog("Issue in Data From Server Side.", DebugType::LogError);
        handler->AnalyticsSent("UTM_ServerRequest_DataInvalid");
    }
}

void UTM_Class::Reflect(TypeBuilder<UTM_Class>& t) {
    t.field("userAccount", &UTM_Class::userAccount).field("debugLog", &UTM_Class::debugLog);
}

}  // namespace tc::UTM
