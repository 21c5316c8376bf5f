/*
 * Supplies the components, record, enum and asset that documents in the data tests name and fill.
 * Each type describes its fields or methods through Reflect or NamesOf, and RegisterDataTestTypes
 * enters them in the registries, after which a loader can build them by name. DataPatient also
 * records in static counters when its callbacks ran, so a test can check the order of creation.
 * Those counters outlive an engine and are therefore reset at each registration.
 */
#pragma once
// Small registered types for the data tests: a component with one field of each
// codec kind, a reference target, a record, an enum and an asset type.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/core/DesignerEvent.h"
#include "platform/core/Reflection.h"
#include "support/EngineTest.h"

namespace tc::test {

// The gap before 5 keeps a value apart from its position: Cross is the third name, but its number
// is 5.
enum class DataMood { Calm = 0, Happy = 1, Cross = 5 };
// The argument's value is unused; its type alone selects this overload.
inline const EnumNames<DataMood>& NamesOf(DataMood) {
    static const EnumNames<DataMood> n{"DataMood", {{"Calm", DataMood::Calm}, {"Happy", DataMood::Happy}, {"Cross", DataMood::Cross}}};
    return n;
}

struct DataStats {
    int level = 1;
    float weight = 2.5f;
    std::string label;
    static void Reflect(TypeBuilder<DataStats>& t) {
        t.field("level", &DataStats::level).field("weight", &DataStats::weight).field("label", &DataStats::label);
    }
};

// Loads for any path under sprites/ except sprites/missing.png.
class DataSprite : public Asset {};

class DataProbe : public Component {
public:
    int value = 0;
    int pokes = 0;
    std::string lastMood;
    void Poke(int n) { pokes += n; }
    void Fail() { throw EngineError("probe failure"); }
    // Stores the number as text, so Cross arrives as "5" and a test can see which value was
    // passed.
    void Feel(DataMood m) { lastMood = std::to_string(static_cast<int>(m)); }
    static void Reflect(TypeBuilder<DataProbe>& t) {
        t.field("value", &DataProbe::value).method("Poke", &DataProbe::Poke).method("Fail", &DataProbe::Fail).method(
            "Feel", &DataProbe::Feel);
    }
};

class DataPatient : public Component {
public:
    int count = 0;
    float speed = 1;
    DataMood mood = DataMood::Calm;
    Vector3 offset;
    Color tint;
    Quaternion turn;
    std::vector<int> steps;
    DataStats stats;
    Ref<GameObject> target;
    Ref<DataProbe> probe;
    DesignerEvent onDone;
    std::shared_ptr<DataSprite> sprite;
    std::shared_ptr<Template> spawn;
    int hits = 0;  // run-time

    static inline int created = 0;
    // -1 means that no first frame has run yet. If three patients are all created before any first
    // frame, this becomes 3; if creation and first frames alternate, it becomes 1.
    static inline int createdAtFirstFrame = -1;  // creations seen by the first OnFirstFrame
    static inline bool probeSetAtCreate = false;
    void OnCreate() override {
        ++created;
        // Shows whether the reference was already filled in when OnCreate ran. Each creation
        // overwrites it, so it tells of the latest patient only.
        probeSetAtCreate = static_cast<bool>(probe);
    }
    void OnFirstFrame() override {
        if (createdAtFirstFrame < 0) createdAtFirstFrame = created;
    }
    void ValidateData(DataCheck& c) const override {
        // Zero passes; -1 is reported against the field "count".
        if (count < 0) c.Fail("count", "must not be negative");
    }
    static void Reflect(TypeBuilder<DataPatient>& t) {
        t.field("count", &DataPatient::count)
            .field("speed", &DataPatient::speed)
            .field("mood", &DataPatient::mood)
            .field("offset", &DataPatient::offset)
            .field("tint", &DataPatient::tint)
            .field("turn", &DataPatient::turn)
            .field("steps", &DataPatient::steps)
            .field("stats", &DataPatient::stats)
            .field("target", &DataPatient::target)
            .field("probe", &DataPatient::probe)
            .field("onDone", &DataPatient::onDone)
            .field("sprite", &DataPatient::sprite)
            .field("spawn", &DataPatient::spawn)
            .runtime("hits", &DataPatient::hits);
    }
};

inline void RegisterDataTestTypes() {
    Registry::AddEnum<DataMood>();
    Registry::AddRecord<DataStats>("DataStats");
    Registry::AddComponent<DataProbe>("DataProbe");
    Registry::AddComponent<DataPatient>("DataPatient");
    Assets::RegisterLoader(typeid(DataSprite), [](const std::string& p) -> std::shared_ptr<Asset> {
        // rfind with position 0 tests the prefix only. No file is opened, so a sprite path needs
        // nothing on disk, and the null result stands for a failed load.
        if (p.rfind("sprites/", 0) != 0 || p == "sprites/missing.png") return nullptr;
        return std::make_shared<DataSprite>();
    });
    RegisterDataAssetLoaders();
    DataPatient::created = 0;
    DataPatient::createdAtFirstFrame = -1;
    DataPatient::probeSetAtCreate = false;
}

// An engine with the test types registered; the resource root and cache are restored.
class DataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterDataTestTypes();
    }
    // Writes a file under dir, creating its folders.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before a test reads it.
        std::ofstream(file) << text;
    }

private:
};

}  // namespace tc::test
