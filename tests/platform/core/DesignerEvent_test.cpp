/*
 * Checks events whose calls are described in scene data: each call names a target by path, a
 * method and perhaps an argument, and Invoke runs them before the listeners added in code. Load
 * builds a small tree from JSON with the event on its root, and the tests then read what the
 * probes on children A and B recorded. They also cover writing an event back to JSON and sending a
 * single call directly.
 */
#include "platform/core/DesignerEvent.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/DataTestTypes.h"
#include "platform/data/SceneLoader.h"

namespace tc {
namespace {

using test::DataPatient;
using test::DataProbe;

class DesignerEventTest : public test::DataTest {
protected:
    // A patient whose onDone event is loaded from `calls`, next to two probes.
    DataPatient& Load(const std::string& calls) {
        auto root = SceneLoader::BuildObject(
            SceneLoader::Parse(R"({"name": "Root", "components": [{"type": "DataPatient", "onDone": )" + calls +
                                   R"(}], "children": [{"name": "A", "components": [{"type": "DataProbe"}]},
                                                      {"name": "B", "components": [{"type": "DataProbe"}]}]})",
                               "e.json"),
            "e.json");
        root_ = GameObject::Attach(root, engine->activeScene());
        return *root_->GetComponent<DataPatient>();
    }
    DataProbe& Probe(const char* name) { return *root_->transform().Find(name)->gameObject().GetComponent<DataProbe>(); }
    Ref<GameObject> root_;
};

TEST_F(DesignerEventTest, CallsRunInOrderAndAFaultOrAMissingTargetIsLoggedNotFatal) {
    DataPatient& p = Load(R"([{"target": "Root/A", "method": "Poke", "arg": 1},
                              {"target": "Root/A", "method": "Fail"},
                              {"target": "Root/B", "method": "Poke", "arg": 10, "component": "DataProbe"},
                              {"target": "Root/B", "method": "Feel", "arg": "Cross"}])");
    std::vector<std::string> order;
    // The listener records B's count at the moment it runs. Reading 10 shows that the data calls
    // had finished, and that the failing call to A did not stop those after it.
    p.onDone.AddListener([&] { order.push_back("listener " + std::to_string(Probe("B").pokes)); });
    p.onDone.Invoke();
    EXPECT_EQ(Probe("A").pokes, 1);
    EXPECT_EQ(Probe("B").pokes, 10);
    EXPECT_EQ(Probe("B").lastMood, "5");  // an enum argument by name
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "probe failure"));
    EXPECT_EQ(order, std::vector<std::string>{"listener 10"});  // code listeners after the data calls

    Destroy(&root_->transform().Find("A")->gameObject());
    // Destroying takes effect at the end of a frame, so one must pass before the target is really
    // gone.
    Frames(1);
    Log::ClearCaptured();
    p.onDone.Invoke();
    // Only A's calls are skipped; B gets its 10 a second time.
    EXPECT_EQ(Probe("B").pokes, 20);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "event call Poke(int): its target is gone; skipped"));
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(DesignerEventTest, SavedFormNamesTargetsByPath) {
    DataPatient& p = Load(R"([{"target": "Root/B", "method": "Poke", "arg": 3, "component": "DataProbe"}])");
    // The path is saved from the root with a leading slash, even though it was loaded without one.
    EXPECT_EQ(CodecTraits<DesignerEvent>::Save(p.onDone),
              nlohmann::json::parse(R"([{"target": "/Root/B", "method": "Poke", "arg": 3, "component": "DataProbe"}])"));
}

TEST_F(DesignerEventTest, CallOnReportsWhetherAReceiverExists) {
    Load("[]");
    GameObject& a = root_->transform().Find("A")->gameObject();
    EXPECT_TRUE(DesignerEvent::CallOn(a, "", "Poke", Arg{2}));
    // A method counts as a receiver only if its parameter fits, and Poke takes an int. The final
    // count of 2 shows that the refused calls changed nothing.
    EXPECT_FALSE(DesignerEvent::CallOn(a, "", "Poke", Arg{std::string("x")}));
    EXPECT_FALSE(DesignerEvent::CallOn(a, "DataPatient", "Poke", Arg{2}));
    EXPECT_EQ(Probe("A").pokes, 2);
}

}  // namespace
}  // namespace tc
