#pragma once
// A fresh engine with its own data directory, preference store and settings, the
// stand-ins' defaults, links recorded instead of opened, and frames that wait for
// worker threads (so results arrive at a fixed frame). Scenes 0 "Launch" and
// 1 "Menu" load as empty scenes.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Template.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/data/TempDir.h"
#include "support/EngineTest.h"

namespace tc::test {

class ServiceTest : public EngineTest {
protected:
    static constexpr double kDt = 0.02;  // seconds per frame

    void SetUp() override {
        EngineTest::SetUp();
        RegisterDataAssetLoaders();
        RegisterGraphicsTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterAdsTypes();
        RegisterAnalyticsTypes();
        Screen::Set(1080, 1920);
        AppData::SetDir(data_.path());
        PreferenceStore::Open(data_ / "prefs.db");
        Assets::SetRoot(assets_.path());
        DeviceBridge::SetLaunchOpener(false);
        MainThread::WaitForWorkers(true);
        engine->SetBuildList({{"Launch", ""}, {"Menu", ""}});
        engine->SetSceneBuilder([](const BuildEntry&) { return [](Scene&) {}; });
    }

    void Run(double seconds) { Seconds(seconds, kDt); }
    static int CountAd(const std::string& network, const std::string& event) {
        int n = 0;
        for (auto& e : Trace::EventsOf("ad"))
            if (e["network"] == network && e["event"] == event) ++n;
        return n;
    }
    static std::vector<std::string> Urls() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("url")) r.push_back(e["url"]);
        return r;
    }
    static std::vector<std::string> Scenes() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("scene")) r.push_back(e["name"]);
        return r;
    }

    TempDir data_, assets_;
};

}  // namespace tc::test
