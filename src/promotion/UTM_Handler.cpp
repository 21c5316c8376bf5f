/*
 * Downloads the promoted pictures one after another, keeps them in one list per kind for the
 * slots, and runs the interstitial panel. LoadAndAsignDataByRecursive checks network, memory and
 * the picture bound, then starts GetTexture for one item; GetTexture decodes and stores the
 * picture and calls back with the next index. The lists belong to the running engine, not to the
 * handler, so GetList works without an instance. Log output goes through ShowDebugLog, which
 * depends on the UTM_Class on the same object.
 */
#include "promotion/UTM_Handler.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <regex>
#include <set>

#include "platform/audio/AudioListener.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/PreferenceStore.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"
#include "platform/services/WebRequest.h"
#include "promotion/CrossPromitionAD.h"
#include "promotion/UTM_Class.h"

namespace tc::UTM {

namespace {
struct Lists {
    // Indexed by the numeric value of UTM_Type, so a seventh kind needs a larger array. An unset
    // entry means that no item of that kind has been stored yet.
    std::array<std::optional<std::vector<ImageData>>, 6> byType;
    // Points at the entry of byType that was added to last; the array never moves its entries, so
    // the pointer holds as long as this struct.
    std::vector<ImageData>* generic = nullptr;
};
PerEngine<Lists> gLists;

// What the lists hold, decoded: a server may list thousands of valid pictures.
struct Held {
    size_t count = 0;
    size_t bytes = 0;
};

// Counted afresh on each call, so room freed by OnLowMemory can be used again at once. A 512 x 512
// picture adds 1,048,576 bytes.
Held HeldPictures() {
    Held h;
    if (Lists* l = gLists.IfRunning())
        for (auto& list : l->byType)
            if (list)
                for (auto& item : *list) {
                    ++h.count;
                    if (item.sprite)
                        h.bytes += static_cast<size_t>(item.sprite->textureWidth()) *
                                   static_cast<size_t>(item.sprite->textureHeight()) * 4;
                }
    return h;
}

// Settings "promotionMaxPictures" and "promotionMaxPictureBytes" (decoded, 4 bytes a
// pixel); the defaults hold four pictures of the largest size.
size_t MaxPictures() { return static_cast<size_t>(std::max(0, Settings::GetInt("promotionMaxPictures", 32))); }
// A negative setting becomes 0 first, since converting a negative double to size_t is undefined.
// With a bound of 0, no picture fits.
size_t MaxPictureBytes() {
    return static_cast<size_t>(std::max(0.0, Settings::GetNumber("promotionMaxPictureBytes", 256.0 * 1024 * 1024)));
}

// Creates the list on first use, for writing. Readers use GetList, which returns null instead of
// creating or throwing.
std::vector<ImageData>& ListFor(UTM_Type t) {
    Lists* l = gLists.IfRunning();
    if (!l) throw EngineError("the promotion lists need a running engine");
    auto& slot = l->byType.at(static_cast<size_t>(t));
    if (!slot) slot.emplace();
    return *slot;
}
}  // namespace

PerEngine<Ref<UTM_Handler>> UTM_Handler::instance;

UTM_Handler* UTM_Handler::Instance() {
    // The search runs only while no live handler is remembered. One found that way is stored and,
    // if it has no parent, kept across scene loads, just as OnCreate does.
    if (instance) return instance.get();
    Engine* e = Engine::CurrentOrNull();
    UTM_Handler* found = e ? e->FindObjectOfType<UTM_Handler>(true) : nullptr;
    if (found) {
        instance = Ref<UTM_Handler>(found);
        if (!found->gameObject().parentObject()) KeepAcrossLoads(found->gameObject());
    }
    return found;
}

// Null means nothing of this kind was ever stored; a list can also be there but empty after
// OnLowMemory, so callers test for both.
std::vector<ImageData>* UTM_Handler::GetList(UTM_Type type) {
    Lists* l = gLists.IfRunning();
    const auto i = static_cast<size_t>(type);
    if (!l || i >= l->byType.size() || !l->byType[i]) return nullptr;
    return &*l->byType[i];
}

std::vector<ImageData>* UTM_Handler::genericList() {
    Lists* l = gLists.IfRunning();
    return l ? l->generic : nullptr;
}

void UTM_Handler::AddToList(ImageData item) {
    auto& list = ListFor(item.typeOf);
    list.push_back(std::move(item));
    gLists.value().generic = &list;
}

void UTM_Handler::OnCreate() {
    delayOneSecond.emplace(1.0f);
    // The first handler created becomes the instance; a later one leaves it in place.
    if (!instance) {
        instance = Ref<UTM_Handler>(this);
        if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
    }
}

void UTM_Handler::OnDeactivate() {
    // This ends the whole chain, because the next item is started only from the end of the current
    // download.
    if (download_.valid()) StopRoutine(download_);
}

// A failure counts as online.
bool UTM_Handler::IsNoInternet() {
    try {
        return !DeviceBridge::IsNetworkReachable();
    } catch (const std::exception&) {
        return false;
    }
}

bool UTM_Handler::LoadMemoryInfo() {
    const std::optional<std::string> text = DeviceBridge::ReadMemoryInfo();
    if (!text) return false;
    std::istringstream in(*text);
    static const std::regex digits("\\d+");
    std::string line;
    while (std::getline(in, line)) {
        std::string key;
        // The key is lowered and stripped of spaces for matching, while the number is taken from
        // the original line: "MemAvailable:  2048000 kB" stores 2048000.
        for (unsigned char c : line)
            if (c != ' ') key += static_cast<char>(std::tolower(c));
        if (key.find("memavailable") == std::string::npos) continue;
        std::smatch m;
        if (std::regex_search(line, m, digits)) memoryAvailable = std::stoll(m.str());
    }
    // The result says that the text could be read, not that the line was in it; without the line
    // memoryAvailable keeps its earlier value.
    return true;
}

// A reading that failed, or any failure, counts as enough memory.
bool UTM_Handler::IsLowMemory() {
    try {
        if (DeviceBridge::Platform() == "ios") return false;
        // 2048000 / 1024 is 2000, compared in MB. Being equal to the threshold already counts as
        // low.
        return LoadMemoryInfo() && memoryAvailable / 1024 <= memoryThreshold;
    } catch (const std::exception&) {
        return false;
    }
}

// A downloaded picture held only by this module (its lists and the slots' own icon
// lists) goes with its item, as a failed picture would; one that a slot shows, or
// anything else holds, stays. Then the engine's cache lets go of what nothing uses.
void UTM_Handler::OnLowMemory() {
    std::map<const Sprite*, long> heldHere;  // copies in the slots' icon lists
    const auto slots = Engine::Current().FindObjectsOfType<CrossPromitionAD>(true);
    for (CrossPromitionAD* slot : slots)
        for (const ImageData& d : slot->iconListCustom)
            if (d.sprite) ++heldHere[d.sprite.get()];
    std::set<const Sprite*> released;
    if (Lists* l = gLists.IfRunning()) {
        for (auto& list : l->byType) {
            if (!list) continue;
            std::erase_if(*list, [&](const ImageData& d) {
                // One reference is this list's own. A sprite also copied into two icon lists has a
                // count of 3, and 3 - 1 is not above 2, so it goes; if an Image shows it too the
                // count is 4, and 3 is above 2, so it stays.
                if (!d.sprite || d.sprite.use_count() - 1 > heldHere[d.sprite.get()]) return false;
                // Kept as a bare address for comparison only, as the sprite may be destroyed by
                // the time the slots are gone through.
                released.insert(d.sprite.get());
                return true;
            });
        }
    }
    // The icon lists must drop their copies as well, or the pictures would stay in memory. The
    // slots' positions need no change, since CalculattionIcon wraps them to the new size.
    for (CrossPromitionAD* slot : slots)
        std::erase_if(slot->iconListCustom, [&](const ImageData& d) { return released.count(d.sprite.get()) != 0; });
    // Comes last, when the references dropped above no longer count as uses.
    const size_t cached = Assets::ReleaseUnused();
    ShowDebugLog("Low memory: released " + std::to_string(released.size()) + " picture(s) no slot shows and " +
                     std::to_string(cached) + " unused asset(s)",
                 DebugType::Log);
}

std::string UTM_Handler::GetProjectAbbreviation() {
    // The stored code wins: after the first call, a change to "relatedGames" or to the product
    // name has no effect on this device.
    if (PreferenceStore::HasKey("Abbrivation")) return PreferenceStore::GetString("Abbrivation");
    // The product name serves when the table has no text entry for this package.
    std::string code = DeviceBridge::ProductName();
    const auto table = Settings::Get("relatedGames");
    if (table.is_object()) {
        auto it = table.find(DeviceBridge::PackageId());
        if (it != table.end() && it->is_string()) code = it->get<std::string>();
    }
    PreferenceStore::SetString("Abbrivation", code);
    return code;
}

void UTM_Handler::ShowDebugLog(const std::string& msg, DebugType log) {
    UTM_Class* c = GetComponent<UTM_Class>();
    // Silent unless debugLog is set on the UTM_Class beside this handler, so the analytics lines
    // are silent too.
    if (!c || !c->debugLog) return;
    const std::string line = "UTM Log: " + msg;
    switch (log) {
        case DebugType::Log: Log::Info(line); break;
        case DebugType::LogError: Log::Error(line); break;
        case DebugType::logWarning: Log::Warning(line); break;
    }
}

// Impressions and clicks stay on the device: they are log lines only.
void UTM_Handler::AnalyticsSent(const std::string& name) { ShowDebugLog("Analytics:" + name, DebugType::Log); }

void UTM_Handler::AnalyticsSent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::string line = "Analytics:" + name + "_parameter_";
    // A click with {"CTR", "1"} ends in "_parameter_CTR:1".
    for (auto& [k, v] : parameters) line += k + ":" + v;
    ShowDebugLog(line, DebugType::Log);
}

// Handles one item per call and ends when the index passes the last one. The checks are repeated
// for each item because conditions change during the downloads; a failed check drops the item and
// all those after it.
void UTM_Handler::LoadAndAsignDataByRecursive(std::shared_ptr<UTM_Obj_Class> utmObj, int utmIndexValue) {
    if (!utmObj || utmIndexValue >= static_cast<int>(utmObj->UTM_Data.size())) return;
    if (IsNoInternet()) {
        ShowDebugLog("Internet Not Available.", DebugType::LogError);
        return;
    }
    if (IsLowMemory()) {
        ShowDebugLog("Available Memory Less Then " + std::to_string(memoryThreshold) + "MB", DebugType::LogError);
        return;
    }
    // With 50 items, a bound of 32 and no failures, the chain stops at index 32 and reports 18
    // skipped.
    if (HeldPictures().count >= MaxPictures()) {
        ShowDebugLog("The promotion holds " + std::to_string(MaxPictures()) + " pictures, its bound; the other " +
                         std::to_string(utmObj->UTM_Data.size() - static_cast<size_t>(utmIndexValue)) + " items are skipped",
                     DebugType::logWarning);
        return;
    }
    if (download_.valid()) StopRoutine(download_);
    download_ = StartRoutine(GetTexture(std::move(utmObj), utmIndexValue), "GetTexture");
}

// Reads only the header at first, so the format, side lengths and memory bound are checked before
// the full picture is decoded. Null means that this item is skipped, and the chain goes on.
std::shared_ptr<Sprite> UTM_Handler::Decode(std::vector<uint8_t> bytes, int index) {
    auto header = ImageHeader::Probe(bytes);
    if (!header || header->format == ImageFormat::Svg) {
        ShowDebugLog("Picture " + std::to_string(index) + " is not a PNG or JPEG; skipped", DebugType::logWarning);
        return nullptr;
    }
    if (header->width > kMaxPictureSide || header->height > kMaxPictureSide || bytes.size() > kMaxPictureBytes) {
        ShowDebugLog("Picture " + std::to_string(index) + " is too large; skipped", DebugType::logWarning);
        return nullptr;
    }
    const size_t decoded = static_cast<size_t>(header->width) * static_cast<size_t>(header->height) * 4;
    // Skips just this picture; a smaller one later in the list may still fit.
    if (HeldPictures().bytes + decoded > MaxPictureBytes()) {
        ShowDebugLog("Picture " + std::to_string(index) + " would take the promotion past " +
                         std::to_string(MaxPictureBytes()) + " decoded bytes; skipped",
                     DebugType::logWarning);
        return nullptr;
    }
    return Sprite::FromImageBytes(std::move(bytes), "promotion/" + std::to_string(index));
}

// Downloads one item, with up to five retries after connection errors. Whatever the outcome, it
// runs on to the end and starts the next item, so one bad picture does not hold up the rest.
Routine UTM_Handler::GetTexture(std::shared_ptr<UTM_Obj_Class> utmObj, int utmIndexValue) {
    int failures = 0;
    AnalyticsSent("UTM_TextureRequest_Send");
    const Variables item = utmObj->UTM_Data.at(utmIndexValue);
    std::shared_ptr<WebRequest> op;  // outside the loop: a retry replaces it
    bool gaveUp = false;
    for (bool fetch = true; fetch;) {
        fetch = false;
        // One byte more than Decode accepts, so a picture of exactly kMaxPictureBytes is within
        // the allowance.
        op = WebRequest::Get(item.file, kMaxPictureBytes + 1);
        // The wait holds no owner of the request: a copy of a shared pointer in an
        // awaited temporary is not counted reliably by every compiler.
        const WebRequest* pending = op.get();
        co_await WaitUntil([pending] { return pending->isDone; });
        if (!op->connectionError) break;
        ShowDebugLog("Network Connection Error (retry - " + std::to_string(failures + 1) + " time(s)). Error: " + op->error,
                     DebugType::LogError);
        // Reached on the sixth failure in a row. It leaves the loop rather than the routine,
        // because the next item still has to be started.
        if (failures >= 5) {
            AnalyticsSent("UTM_TextureRequest_Error", {{"error", op->error}});
            gaveUp = true;
            break;
        }
        ++failures;
        co_await delayOneSecond;
        fetch = true;
    }
    // Any other failure (an error page, a picture we do not accept) skips the item.
    if (!gaveUp) {
        try {
            if (op->tooLarge || op->status < 200 || op->status >= 300) {
                ShowDebugLog("Picture " + std::to_string(utmIndexValue) + " could not be used; skipped",
                             DebugType::logWarning);
            } else if (auto sprite = Decode(std::move(op->body), utmIndexValue)) {
                ImageData data;
                // Copies the server's fields into the base part of the item; the sprite and the
                // kind are added separately.
                static_cast<Variables&>(data) = item;
                data.sprite = std::move(sprite);
                data.typeOf = TypeFromText(item.type);
                // From here on the slots can see the item, and they pick it up at their next
                // change.
                AddToList(std::move(data));
                AnalyticsSent("UTM_TextureRequest_Successful");
            }
        } catch (const std::exception&) {
        }
    }
    // The next item's download replaces this routine; it must not stop itself.
    download_ = Routine();
    LoadAndAsignDataByRecursive(std::move(utmObj), utmIndexValue + 1);
}

GameObject* UTM_Handler::Panel() {
    // The search is done once and a miss is remembered too, so a panel added later under this
    // object is not found.
    if (!panelLookedUp_) {
        panelLookedUp_ = true;
        if (Transform* t = transform().Find("interstitialUTM")) panel_ = t->gameObjectRef();
    }
    return panel_ ? panel_.get() : nullptr;
}

bool UTM_Handler::IsInterstitualUTMLoaded() {
    auto* list = GetList(UTM_Type::interstitial);
    return list && !list->empty();
}

// Without a loaded item it only applies the time scale, so the caller's game goes on as if the ad
// had been closed. Otherwise the game stands at 0 until CloseInterstitialUTM: called with 1, the
// scale is 0 during the ad and 1 afterwards. Slots rotate meanwhile, as they count real time.
void UTM_Handler::ShowInterstitialUTM(float timeScaleAfterAd) {
    if (!IsInterstitualUTMLoaded()) {
        Time::set_timeScale(timeScaleAfterAd);
        return;
    }
    // Read before the pause below overwrites it, so that sound which was already paused stays
    // paused after closing.
    lastAudioListenerState = AudioListener::pause();
    AudioListener::set_pause(true);
    lastTimeScale = timeScaleAfterAd;
    Time::set_timeScale(0);
    if (GameObject* p = Panel()) p->SetActive(true);
}

void UTM_Handler::CloseInterstitialUTM() {
    if (GameObject* p = Panel()) p->SetActive(false);
    AudioListener::set_pause(lastAudioListenerState);
    // This is the scale handed to ShowInterstitialUTM, not the one in force before the ad.
    Time::set_timeScale(lastTimeScale);
}

// Acts only on the return from a pause: an ad still open then, for example after a press that left
// for the store, is closed, which also brings back time and sound.
void UTM_Handler::OnPauseChanged(bool paused) {
    GameObject* p = paused ? nullptr : Panel();
    if (p && p->activeSelf()) CloseInterstitialUTM();
}

void UTM_Handler::Reflect(TypeBuilder<UTM_Handler>& t) {
    t.runtime("memoryThreshold", &UTM_Handler::memoryThreshold)
        .runtime("lastTimeScale", &UTM_Handler::lastTimeScale)
        .runtime("lastAudioListenerState", &UTM_Handler::lastAudioListenerState)
        .method("ShowInterstitialUTM", &UTM_Handler::ShowInterstitialUTM)
        .method("CloseInterstitialUTM", &UTM_Handler::CloseInterstitialUTM)
        .method("IsInterstitualUTMLoaded", &UTM_Handler::IsInterstitualUTMLoaded)
        .method("GetProjectAbbreviation", &UTM_Handler::GetProjectAbbreviation)
        .method("OnLowMemory", &UTM_Handler::OnLowMemory);
}

}  // namespace tc::UTM
