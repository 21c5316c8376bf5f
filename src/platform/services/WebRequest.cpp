#include "platform/services/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/services/MainThread.h"

namespace tc {

namespace {
// A transfer is cut only when it stalls, never for taking long: a picture that
// keeps arriving on a slow line finishes, one that trickles is given up and retried.
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kLowSpeedBytesPerSecond = 1024;
constexpr long kLowSpeedSeconds = 15;

struct Outcome {
    bool connectionError = false;
    bool tooLarge = false;
    long status = 0;
    std::string error;
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool overdue = false;  // ended by the run's cap on waiting for the network
};

// The engine is going, or a run that waits for its workers has waited long enough.
bool GiveUp(const MainThread::Queue& queue) { return queue.Cancelled() || queue.overdue(); }

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* o = static_cast<Outcome*>(user);
    const size_t n = size * count;
    if (o->maxBytes && o->body.size() + n > o->maxBytes) {
        o->tooLarge = true;
        return 0;  // abandons the transfer
    }
    o->body.insert(o->body.end(), data, data + n);
    return n;
}

// Returning non-zero makes libcurl abandon the transfer (CURLE_ABORTED_BY_CALLBACK).
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return GiveUp(*static_cast<const MainThread::Queue*>(user)) ? 1 : 0;
}

// Runs the transfer in steps of at most kStepMs, so that a cancel is seen at once
// even while the peer sends nothing (libcurl's own loop sleeps up to a second).
CURLcode RunCancellable(CURL* c, const MainThread::Queue& queue) {
    constexpr int kStepMs = 50;
    CURLM* m = curl_multi_init();
    if (!m) return CURLE_OUT_OF_MEMORY;
    CURLcode rc = CURLE_OK;
    if (curl_multi_add_handle(m, c) != CURLM_OK) {
        curl_multi_cleanup(m);
        return CURLE_FAILED_INIT;
    }
    for (int running = 1;;) {
        if (curl_multi_perform(m, &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &left))
                if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
            break;
        }
        if (GiveUp(queue)) {
            rc = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(m, nullptr, 0, kStepMs, nullptr);
    }
    curl_multi_remove_handle(m, c);
    curl_multi_cleanup(m);
    return rc;
}

std::string Escape(CURL* c, const std::string& s) {
    char* e = curl_easy_escape(c, s.c_str(), static_cast<int>(s.size()));
    std::string r = e ? e : "";
    curl_free(e);
    return r;
}

Outcome Perform(const std::string& url, const std::string* form, const WebRequest::Pairs& headers, size_t maxBytes,
                const MainThread::Queue& queue) {
    Outcome o;
    o.maxBytes = maxBytes;
    CURL* c = curl_easy_init();
    if (!c) {
        o.connectionError = true;
        o.error = "cannot start a web request";
        return o;
    }
    curl_slist* list = nullptr;
    // "Name;" is how curl sends a header with an empty value ("Name:" would drop it).
    for (auto& [k, v] : headers) list = curl_slist_append(list, (v.empty() ? k + ";" : k + ": " + v).c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &o);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<MainThread::Queue*>(&queue));
    if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    if (form) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, form->c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
    }
    CURLcode rc = RunCancellable(c, queue);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &o.status);
    if (rc == CURLE_ABORTED_BY_CALLBACK && queue.Cancelled()) {
        o.connectionError = true;
        o.error = "cancelled: the app is closing";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK && queue.overdue()) {
        o.connectionError = o.overdue = true;
        o.error = "Timeout was reached (the run's wait on the network is spent)";
    } else if (o.tooLarge) {
        o.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL || rc == CURLE_URL_MALFORMAT) {
        o.error = curl_easy_strerror(rc);  // a bad address, not a network failure: no answer to retry for
    } else if (rc != CURLE_OK) {
        o.connectionError = true;
        o.error = curl_easy_strerror(rc);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(c);
    return o;
}

// For the log: an address without its query, which may carry what is not ours to show.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

std::shared_ptr<WebRequest> Start(std::string url, std::optional<std::string> form, WebRequest::Pairs headers,
                                  size_t maxBytes) {
    GlobalInit();
    auto op = std::make_shared<WebRequest>();
    auto inbox = MainThread::Inbox();
    MainThread::RunOnWorker([op, inbox, url = std::move(url), form = std::move(form), headers = std::move(headers),
                             maxBytes] {
        auto outcome = std::make_shared<Outcome>(Perform(url, form ? &*form : nullptr, headers, maxBytes, *inbox));
        inbox->Post([op, outcome, where = WithoutQuery(url)] {
            if (outcome->overdue) Log::Warning("web request to " + where + " " + outcome->error);
            op->connectionError = outcome->connectionError;
            op->tooLarge = outcome->tooLarge;
            op->status = outcome->status;
            op->error = std::move(outcome->error);
            op->body = std::move(outcome->body);
            op->isDone = true;
        });
    });
    return op;
}
}  // namespace

std::string WebRequest::EncodeForm(const Pairs& fields) {
    GlobalInit();
    CURL* c = curl_easy_init();
    std::string r;
    for (auto& [k, v] : fields) {
        if (!r.empty()) r += '&';
        r += Escape(c, k) + "=" + Escape(c, v);
    }
    curl_easy_cleanup(c);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Pairs fields, Pairs headers, size_t maxBytes) {
    return Start(std::move(url), EncodeForm(fields), std::move(headers), maxBytes);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, size_t maxBytes) {
    return Start(std::move(url), std::nullopt, {}, maxBytes);
}

}  // namespace tc
