#pragma once
// The promoted items of this run and their picture downloads: one handler per run
// (it survives scene loads). Items become visible one by one, in server order, as
// their pictures arrive; a picture is decoded only when its header says a PNG or
// JPEG within 4096 x 4096 pixels and it holds at most 4 MiB, otherwise the item is
// skipped. Also the module's log (only while UTM_Class.debugLog is set), the
// project code for referral tags and the optional full-screen panel "interstitialUTM".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "promotion/UTM_Data.h"

namespace tc::UTM {

class UTM_Handler : public Component {
public:
    static constexpr int kMaxPictureSide = 4096;                 // pixels
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;  // bytes

    static PerEngine<Ref<UTM_Handler>> instance;
    // The live handler; when none is set, the first one of the loaded scenes, kept
    // across loads from then on. Null when there is none.
    static UTM_Handler* Instance();

    // The items of a kind, in arrival order; null before the first item of that kind.
    // The lists last as long as the running engine.
    static std::vector<ImageData>* GetList(UTM_Type type);
    static std::vector<ImageData>* genericList();  // the list that got the last item
    // Appends an item to the list of its kind (made on first use).
    static void AddToList(ImageData item);

    int memoryThreshold = 400;                  // MB
    static inline PerEngine<long long> memoryAvailable;  // kB, last value read
    std::optional<WaitForSeconds> delayOneSecond;
    float lastTimeScale = 1;
    bool lastAudioListenerState = false;

    bool IsNoInternet();
    bool IsLowMemory();
    bool LoadMemoryInfo();
    std::string GetProjectAbbreviation();
    void ShowInterstitialUTM(float timeScaleAfterAd);
    bool IsInterstitualUTMLoaded();
    void CloseInterstitialUTM();
    void ShowDebugLog(const std::string& msg, DebugType log);
    void AnalyticsSent(const std::string& name);
    void AnalyticsSent(const std::string& name, const std::map<std::string, std::string>& parameters);
    // The low-memory notice of the platform: drops the pictures, and their items,
    // that nothing outside this module holds, and the assets nothing refers to.
    void OnLowMemory() override;

    void LoadAndAsignDataByRecursive(std::shared_ptr<UTM_Obj_Class> utmObj, int utmIndexValue);

    void OnCreate() override;
    void OnDeactivate() override;
    void OnPauseChanged(bool paused) override;
    static void Reflect(TypeBuilder<UTM_Handler>& t);

private:
    Routine GetTexture(std::shared_ptr<UTM_Obj_Class> utmObj, int utmIndexValue);
    // The picture as a sprite, or null (and a log line) when it is not one we accept.
    std::shared_ptr<Sprite> Decode(std::vector<uint8_t> bytes, int index);
    GameObject* Panel();
    Routine download_;
    Ref<GameObject> panel_;
    bool panelLookedUp_ = false;
};

}  // namespace tc::UTM
