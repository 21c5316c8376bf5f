/*
 * Lets a test script a server and then see what the module did with it. A test first fills
 * `answer`, `answerStatus` and `pictures`, then calls MakeModule and runs time forward, and last
 * reads Posts, Gets, Titles or LogCount. The server callback works under the mutex, and Posts and
 * Gets return copies taken under it. The scripted fields are written without that lock, so they
 * have to be in place before the module sends.
 */
#pragma once
// The promotion module against a real HTTP server on loopback: POST /api/getAds answers with
// `answer` (status `answerStatus`), GET /pic/<name> with `pictures[name]`. The
// server records what it was sent. The module's object holds UTM_Handler and
// UTM_Class with debugLog on; memory information comes from a fixture file.
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/data/File.h"
#include "platform/services/ServiceTest.h"
#include "promotion/CrossPromitionAD.h"
#include "promotion/LoopbackServer.h"
#include "promotion/PromotionTypes.h"
#include "promotion/UTM_Class.h"
#include "promotion/UTM_Handler.h"

namespace tc::test {

// The bytes of a PNG as far as a header reader looks: signature and IHDR.
inline std::string FakePng(int width, int height, size_t totalBytes = 33) {
    // Signature, chunk length 13 and chunk name, then both sizes as big-endian 32-bit numbers: 320
    // becomes 00 00 01 40. Strings with zero bytes carry an explicit length, since a plain literal
    // would end at the first zero.
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);
    // 29 bytes are written so far; the default of 33 leaves room for the chunk's checksum, as
    // zeros. The max keeps a small totalBytes from cutting the header off.
    b.resize(std::max(totalBytes, b.size()), '\0');
    return b;
}

class PromotionScene : public ServiceTest {
protected:
    struct Post {
        std::map<std::string, std::string> fields;
        std::string authorization;
    };

    void SetUp() override {
        ServiceTest::SetUp();
        RegisterPromotionTypes();
        server_ = std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& req) {
            std::lock_guard lock(mutex_);
            LoopbackServer::Response res;
            if (req.method == "POST" && req.path == "/api/getAds") {
                // A request without the header is recorded with an empty string, so a test cannot
                // tell it from an empty value.
                posts_.push_back({req.form, req.headers.count("authorization") ? req.headers.at("authorization") : ""});
                res.status = answerStatus;
                res.body = answer;
                res.type = "application/json";
                return res;
            }
            const std::string prefix = "/pic/";
            // A request outside /pic/ gets the empty name: it is still recorded in gets_ and,
            // unless pictures has such an entry, ends as a 404.
            const std::string name = req.path.rfind(prefix, 0) == 0 ? req.path.substr(prefix.size()) : "";
            gets_.push_back(name);
            auto it = pictures.find(name);
            if (it == pictures.end()) {
                res.status = 404;
                res.body = "<html><title>Not Found</title></html>";
                res.type = "text/html";
                return res;
            }
            res.body = it->second;
            res.type = "image/png";
            return res;
        });
        refusedPort_ = LoopbackServer::ClosedPort();
        SetServerSettings();
    }
    void TearDown() override {
        ServiceTest::TearDown();  // joins the workers before the server goes
        server_.reset();
    }

    // The module's settings for this server (again after a Settings::Reload).
    void SetServerSettings() {
        Settings::Set("promotionServer", Address());
        // One token per account, in the order of User_Account: Account2 is expected to send the
        // third entry, kToken2.
        Settings::Set("promotionTokens", {kToken0, "2|bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", kToken2,
                                          "4|dddddddddddddddddddddddddddddddddddddddd"});
        Settings::Set("packageId", "com.tinyclinic.doctor");
        Settings::Set("productName", "Tiny Clinic");
        Settings::Set("appDetailsUrl", "https://store.example/apps/details");
        MemAvailable("917504 kB");  // 896 MB
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
    std::string Picture(const std::string& name) const { return Address() + "/pic/" + name; }
    std::string Refused() const { return "http://127.0.0.1:" + std::to_string(refusedPort_) + "/api"; }
    void MemAvailable(const std::string& value) {
        File::WriteAllText(data_ / "meminfo", "MemTotal:       3891312 kB\nMemFree:         123456 kB\nMem Available:   " + value + "\n");
        Settings::Set("memInfoPath", (data_ / "meminfo").string());
    }
    // The module's object, created active; debugLog on unless told otherwise.
    UTM::UTM_Handler& MakeModule(bool debugLog = true, UTM::User_Account account = UTM::User_Account::Account0) {
        Ref<GameObject> go = GameObject::Create("UTM");
        auto* h = go->AddComponent<UTM::UTM_Handler>();
        auto* c = go->AddComponent<UTM::UTM_Class>();
        // Both fields are set before the caller runs a frame, so the module's delayed request goes
        // out with them.
        c->debugLog = debugLog;
        c->userAccount = account;
        return *h;
    }
    std::vector<Post> Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    std::vector<std::string> Gets() {
        std::lock_guard lock(mutex_);
        return gets_;
    }
    static int LogCount(const std::string& fragment) {
        int n = 0;
        // The bool adds 0 or 1, so a message counts once however often it holds the fragment,
        // whatever its level.
        for (auto& l : Log::Captured()) n += l.msg.find(fragment) != std::string::npos;
        return n;
    }
    static std::vector<std::string> Titles(UTM::UTM_Type t) {
        std::vector<std::string> r;
        if (auto* l = UTM::UTM_Handler::GetList(t))
            for (auto& i : *l) r.push_back(i.title);
        return r;
    }

    static constexpr const char* kToken0 = "1|aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    static constexpr const char* kToken2 = "3|cccccccccccccccccccccccccccccccccccccccc";
    std::string answer = R"({"UTM_Data": []})";
    int answerStatus = 200;
    std::map<std::string, std::string> pictures;

private:
    // Members are destroyed in reverse order, so the mutex and the records below would go before
    // the server whose callback uses them; the reset in TearDown ends it while they still exist.
    std::unique_ptr<LoopbackServer> server_;
    int refusedPort_ = 0;
    std::mutex mutex_;
    std::vector<Post> posts_;
    std::vector<std::string> gets_;
};

}  // namespace tc::test
