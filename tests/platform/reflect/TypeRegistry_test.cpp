/*
 * Exercises the reflection registry with small local classes: a static Reflect describes a type,
 * registration stores that description under a name, and lookups then read fields and call methods
 * through it. The fixture registers an enum, a base and a derived component before each of its
 * tests, and some tests add further types. Base's methods leave a text in its last field, which is
 * how the tests tell which overload ran and with what value. The closing test does without the
 * engine fixture and drives plain reflected classes through the same calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Reflection.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// The values leave a gap, so Cross has the underlying value 2 while standing second in the name
// list. A mix-up of value and position would show.
enum class Mood { Calm = 0, Cross = 2 };
inline const EnumNames<Mood>& NamesOf(Mood) {
    static const EnumNames<Mood> n{"Mood", {{"Calm", Mood::Calm}, {"Cross", Mood::Cross}}};
    return n;
}

class Base : public Component {
public:
    int hits = 0;
    std::string last;
    void Hit() { ++hits; last = "none"; }
    void Hit(int n) { hits += n; last = "int"; }
    // Scaling by ten before the cut to int keeps one decimal in the text: 2.5f gives "float 25",
    // and an int argument of 2 arrives as 2.0f and gives "float 20".
    void SetSpeed(float f) { last = "float " + std::to_string(static_cast<int>(f * 10)); }
    void SetMood(Mood m) { last = "mood " + std::to_string(static_cast<int>(m)); }
    static void Reflect(TypeBuilder<Base>& t) {
        // Hit is overloaded, so its address alone is ambiguous; each cast picks one signature, and
        // both are then stored under the same name.
        t.field("hits", &Base::hits)
            .method("Hit", static_cast<void (Base::*)()>(&Base::Hit))
            .method("Hit", static_cast<void (Base::*)(int)>(&Base::Hit))
            .method("SetSpeed", &Base::SetSpeed)
            .method("SetMood", &Base::SetMood);
    }
};

struct DataLessRecord {
    static void Reflect(TypeBuilder<DataLessRecord>&) {}
};

class Derived : public Base {
public:
    float extra = 1.5f;
    bool flag = false;
    void Toggle(bool b) { flag = b; }
    static void Reflect(TypeBuilder<Derived>& t) {
        // base<Base>() makes the inherited fields and methods reachable from Derived. A field
        // added with runtime() is listed like the others but has its designer mark unset.
        t.base<Base>().field("extra", &Derived::extra).runtime("flag", &Derived::flag).method("Toggle", &Derived::Toggle);
    }
};

class RegistryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Registry::AddEnum<Mood>();
        Registry::AddComponent<Base>("Base");
        Registry::AddComponent<Derived>("Derived");
    }
};

TEST_F(RegistryTest, OverloadIsChosenByArgument) {
    auto g = GameObject::Create("g");
    auto* d = g->AddComponent<Derived>();
    const TypeInfo& t = d->type();
    EXPECT_EQ(t.name, "Derived");
    struct Case {
        const char* method;
        Arg arg;
        std::string want;
    };
    for (const Case& c : {Case{"Hit", Arg{}, "none"}, Case{"Hit", Arg{3}, "int"}, Case{"SetSpeed", Arg{2.5f}, "float 25"},
                          Case{"SetSpeed", Arg{2}, "float 20"}, Case{"SetMood", Arg{2}, "mood 2"}}) {
        // The argument takes part in the lookup, so the same Arg must be given to FindMethod and
        // to invoke. An empty Arg selects the Hit without parameters, and an int is accepted where
        // a float or an enum is expected.
        const MethodInfo* m = t.FindMethod(c.method, c.arg);
        ASSERT_NE(m, nullptr) << c.method;
        m->invoke(*d, c.arg);
        EXPECT_EQ(d->last, c.want) << c.method;
    }
    // A matching name is not enough: neither Hit takes a string, so the result is null and not the
    // nearest overload.
    EXPECT_EQ(t.FindMethod("Hit", Arg{std::string("x")}), nullptr);
    EXPECT_EQ(t.FindMethod("Toggle", Arg{1}), nullptr);  // an int is not a bool
}

TEST_F(RegistryTest, DerivedTypeSeesBaseFieldsFirst) {
    const TypeInfo* t = Registry::Find("Derived");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    // The walk covers the base's fields first, then the type's own in the order its Reflect added
    // them.
    t->ForEachField([&](const FieldInfo& f) { names.push_back(f.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"hits", "extra", "flag"}));
    EXPECT_FALSE(t->FindField("flag")->designer);
    EXPECT_TRUE(t->IsA(*Registry::Find("Base")));
    EXPECT_FALSE(Registry::Find("Base")->IsA(*t));
}

TEST_F(RegistryTest, FieldsReadThroughTheirCodec) {
    auto g = GameObject::Create("g");
    auto* d = g->AddComponent<Derived>();
    d->hits = 7;
    // The codec gets only a Component reference and must still reach members declared further
    // down, in Base and in Derived.
    Component* asComponent = d;
    const FieldInfo* f = d->type().FindField("hits");
    EXPECT_EQ(FieldToJson(*f, *asComponent), 7);
    EXPECT_EQ(FieldToJson(*d->type().FindField("extra"), *asComponent), 1.5);
}

TEST_F(RegistryTest, UnregisteredComponentIsAStartUpError) {
    struct Unknown : Component {};
    auto g = GameObject::Create("g");
    EXPECT_THROW(g->AddComponent<Unknown>(), EngineError);
}

struct TwinA : Component {
    static void Reflect(TypeBuilder<TwinA>&) {}
};
struct TwinB : Component {
    static void Reflect(TypeBuilder<TwinB>&) {}
};
enum class TwinMood { Calm };
inline const EnumNames<TwinMood>& NamesOf(TwinMood) {
    static const EnumNames<TwinMood> n{"Mood", {{"Calm", TwinMood::Calm}}};  // the name Mood already holds
    return n;
}

// What a second registration says: both types (or both names), never a silent overwrite.
TEST_F(RegistryTest, RegisteringANameTwiceIsAStartUpErrorNamingBoth) {
    Registry::AddComponent<TwinA>("Twin");
    // Compares addresses, so a repeated registration has to return the entry already stored, not
    // an equal copy.
    EXPECT_EQ(&Registry::AddComponent<TwinA>("Twin"), Registry::Find("Twin"));  // the same again changes nothing
    Registry::AddEnum<Mood>();
    struct Case {
        std::function<void()> add;
        std::vector<std::string> named;
    };
    // The four collisions are a second type under a taken name, a second name for a known type, a
    // record claiming a component's name, and an enum whose list reuses another enum's name.
    for (const Case& c : {
             Case{[] { Registry::AddComponent<TwinB>("Twin"); }, {"\"Twin\"", "TwinA", "TwinB"}},
             Case{[] { Registry::AddComponent<TwinA>("TwinAgain"); }, {"TwinA", "\"Twin\"", "\"TwinAgain\""}},
             Case{[] { Registry::AddRecord<DataLessRecord>("Twin"); }, {"\"Twin\"", "TwinA", "DataLessRecord"}},
             Case{[] { Registry::AddEnum<TwinMood>(); }, {"\"Mood\"", "Mood", "TwinMood"}},
         }) {
        try {
            c.add();
            // Reached only if the registration returned normally; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.named.front();
        } catch (const EngineError& e) {
            for (auto& n : c.named) EXPECT_NE(std::string(e.what()).find(n), std::string::npos) << e.what();
        }
    }
    // A refused registration must leave nothing behind: the first owner keeps its name, and the
    // rejected name and enum stay unknown.
    EXPECT_EQ(Registry::Find("Twin")->type, std::type_index(typeid(TwinA)));
    EXPECT_EQ(Registry::Find("TwinAgain"), nullptr);
    EXPECT_EQ(Registry::FindEnum(typeid(TwinMood)), nullptr);
}

// Known by name and base alone: a class outside the engine's objects.
class Probe : public Reflected {
public:
    int taken = 0;
    // Adding one shows which object was read and which was written: 9 in the argument becomes 10
    // in the target.
    void Take(Probe& other) { taken = other.taken + 1; }
    static void Reflect(TypeBuilder<Probe>& t) { t.field("taken", &Probe::taken).method("Take", &Probe::Take); }
};
class ProbeHeir : public Probe {
public:
    static void Reflect(TypeBuilder<ProbeHeir>& t) { t.base<Probe>(); }
};

TEST(RegistryAlone, AReflectedClassIsMadeRecognisedReadAndCalledByName) {
    const TypeInfo& probe = Registry::AddComponent<Probe>("Probe");
    const TypeInfo& heir = Registry::AddComponent<ProbeHeir>("ProbeHeir");
    EXPECT_EQ(probe.base, nullptr) << "no family root gave it one";
    EXPECT_EQ(heir.base, &probe);
    std::shared_ptr<Reflected> made = heir.create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(probe.isInstance(*made));
    EXPECT_FALSE(heir.isInstance(Probe()));
    EXPECT_EQ(&Registry::TypeOf(*made), &heir);
    Probe other;
    other.taken = 9;
    // The argument travels as a pointer to the common root, yet the lookup still matches it to a
    // Probe& parameter. Asking heir finds a method that only its base registered.
    const Arg source(static_cast<Reflected*>(&other));
    const MethodInfo* take = heir.FindMethod("Take", source);
    ASSERT_NE(take, nullptr);
    take->invoke(*made, source);
    EXPECT_EQ(FieldToJson(*heir.FindField("taken"), static_cast<ProbeHeir&>(*made)), 10);
}

}  // namespace
}  // namespace tc
