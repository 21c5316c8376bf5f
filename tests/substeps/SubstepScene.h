#pragma once
// A small scene for sub-step tests: a template (JSON in the test) instantiated into
// the test's engine, the headless loop stepped at a fixed frame time, and the
// parent step's report count read from the real Step. The step's object stays
// inactive, so the step only counts; a sub-step object is activated by the test at
// the moment the step's activation routine would.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "level/Step.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/TempDir.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/reflect/LoadContext.h"
#include "support/CachedAssets.h"
#include "support/EngineTest.h"

namespace tc::test {

class SubstepScene : public EngineTest {
public:
    static constexpr double kDt = 0.01;  // seconds per headless frame
    // How late, at most, a timed report may come against its ideal moment: a frame
    // for the first-frame work, one for the call by name, rounding of frame times.
    static constexpr double kLate = 4 * kDt;

    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
    }

    // A level: the counting step "Step" (id "step", with `step` fields), the given
    // objects, then "Sub", inactive, carrying the sub-step `sub` whose _parent is the step.
    static std::string Level(nlohmann::json sub, nlohmann::json objects = nlohmann::json::array(),
                             nlohmann::json step = nlohmann::json::object()) {
        sub["_parent"] = "#step";
        step["type"] = "Step";
        nlohmann::json children = nlohmann::json::array();
        children.push_back({{"name", "Step"}, {"id", "step"}, {"active", false}, {"components", {step}}});
        for (auto& o : objects) children.push_back(o);
        children.push_back({{"name", "Sub"}, {"id", "sub"}, {"active", false}, {"components", {sub}}});
        return nlohmann::json{{"name", "Level"}, {"children", children}}.dump();
    }

protected:
    // The level controller (test mode and disabled, so it starts nothing) and what the
    // choice, scroller and zoom sub-steps reach through it: "Tray", the sound manager
    // (clips "snd/step.wav" and "snd/click.wav"), the task particles, the main camera
    // with its manager, and the gameplay screens with their fade image.
    static nlohmann::json Controllers() {
        using nlohmann::json;
        json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
        return json::array(
            {{{"name", "GameManager"},
              {"components",
               {{{"type", "GameManager"}, {"enabled", false}, {"isTestMode", true}, {"trayObj", "#tray"},
                 {"sound_manager", "#sound"}, {"taskCompleteParticles", "#particles"}, {"camera_main", "#camman"},
                 {"ui_manager", "#ui"}}}}},
             {{"name", "Tray"}, {"id", "tray"}},
             {{"name", "Sound"},
              {"id", "sound"},
              {"components",
               {{{"type", "SoundManager"}, {"music_Source", "#music"}, {"sfx_Source", "#sfx"},
                 {"StepComplete_Clips", {"snd/step.wav"}}, {"ButtonClick_sound", "snd/click.wav"}}}},
              {"children",
               {{{"name", "Music"}, {"id", "music"}, {"components", {source}}},
                {{"name", "Sfx"}, {"id", "sfx"}, {"components", {source}}}}}},
             {{"name", "Particles"}, {"id", "particles"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}},
             {{"name", "Camera"},
              {"id", "cam"},
              {"tag", "MainCamera"},
              {"transform", {{"position", {0, 0, -10}}}},
              {"components",
               {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
             {{"name", "CamMan"}, {"id", "camman"}, {"components", {{{"type", "Camera_Manager"}, {"cam", "#cam"},
                                                                    {"defaultPos", {0, 0, -10}}, {"defaultOrthoSize", 5}}}}},
             {{"name", "UI"},
              {"id", "ui"},
              {"rect", json::object()},
              {"components", {{{"type", "Canvas"}}, {{"type", "GP_UI_Manager"}, {"enabled", false}, {"Fade_Img", "#fade"}}}},
              {"children",
               {{{"name", "Fade"},
                 {"id", "fade"},
                 {"rect", json::object()},
                 {"active", false},
                 {"components", {{{"type", "Image"}, {"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}}}}}}}}});
    }
    // The clips the controllers' sound manager plays, and the preference store of a
    // fresh data directory; call before building a scene with Controllers().
    void UseControllers() {
        if (prefs_) return;
        prefs_ = std::make_unique<TempDir>();
        PreferenceStore::Open(*prefs_ / "prefs.db");
        for (const char* c : {"snd/step.wav", "snd/click.wav"}) CacheClip(c);
    }
    // Sound events of the trace since the last clear, as their clip paths.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("sound")) r.push_back(e.value("clip", ""));
        return r;
    }

    // Activates "Sub" as the step's activation routine would; the scaled time then.
    double Start() {
        Obj("Sub").SetActive(true);
        return Now();
    }

    // Instantiates the template; its references resolve within the text.
    // A scene built before is destroyed first, so cases of a table do not meet.
    Ref<GameObject> Build(const std::string& json, const std::string& file = "substep_test.json") {
        auto t = Template::FromJson(SceneLoader::Parse(json, file), file);
        if (root_) {
            Destroy(root_);
            Frames(1);
        }
        root_ = Instantiate(*t);
        return root_;
    }
    // The template is rejected: the message names the file and the field.
    std::string Rejection(const std::string& json) {
        try {
            Build(json, "bad.json");
        } catch (const DataError& e) {
            return e.what();
        }
        return "accepted";
    }

    GameObject& Obj(const std::string& path) const {
        Transform* t = root_->transform().Find(path);
        if (!t) throw EngineError("no object " + path + " in the test scene");
        return t->gameObject();
    }
    template <class T>
    T& Get(const std::string& path) const {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw EngineError("no such component on " + path);
        return *c;
    }

    // Reports the step received from its sub-steps.
    int Reports() const { return Get<Step>("Step").substepcompleted; }
    void Frames(int n) { engine->StepFrames(n, kDt); }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    double Now() const { return Time::time(); }
    // Steps until the step's report count moves; the scaled time it moved at, or -1.
    double RunUntilReport(double maxSeconds) {
        const int before = Reports();
        return RunUntil([&] { return Reports() != before; }, maxSeconds);
    }
    template <class Pred>
    double RunUntil(Pred done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) + 1; ++i) {
            Frames(1);
            if (done()) return Now();
        }
        return -1;
    }

    Ref<GameObject> root_;
    std::unique_ptr<TempDir> prefs_;
};

}  // namespace tc::test
