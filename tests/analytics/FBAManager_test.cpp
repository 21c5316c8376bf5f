/*
 * Checks what becomes of an analytics event sent while the manager's dependency check is running,
 * after it has passed, or after it has failed. The tests create a manager, advance frames so its
 * start-up can proceed, then read the outcome from captured log lines, trace events and the
 * journal file. One more test creates a second manager after a scene load and expects the first to
 * remain.
 */
#include "analytics/FBAManager.h"

#include <fstream>

#include "platform/services/ServiceTest.h"

namespace tc::test {
namespace {

class FBAManagerTest : public ServiceTest {
protected:
    FBAManager& MakeManager() { return *GameObject::Create("Analytics")->AddComponent<FBAManager>(); }
    // A journal that does not exist gives an empty list, because the first getline fails.
    std::vector<nlohmann::json> Journal() const {
        std::vector<nlohmann::json> r;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) r.push_back(nlohmann::json::parse(line));
        return r;
    }
    static int Count(const std::string& name) {
        int n = 0;
        for (auto& e : Trace::EventsOf("analytics")) n += e["name"] == name;
        return n;
    }
};

TEST_F(FBAManagerTest, EventsBeforeTheDependencyCheckAreDroppedAndLaterOnesAreJournalled) {
    FBAManager& m = MakeManager();
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "initSuccess "));
    m.SelectContent("Ent_S_1");  // the check is still running
    Run(0.3);
    EXPECT_TRUE(m.analyticsInitialized);
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "Result Value Available"));
    m.SelectContent("Ent_S_10");
    EXPECT_EQ(Count("Ent_S_1"), 0);
    EXPECT_EQ(Count("Ent_S_10"), 1);
    auto journal = Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0]["name"], "Ent_S_10");
    EXPECT_TRUE(journal[0]["time"].is_string());
}

TEST_F(FBAManagerTest, AFailedCheckMeansNoEventsForTheRunButStartUpStillSaysSuccess) {
    Settings::Set("analyticsDependencyStatus", "UnavailableMissing");
    FBAManager& m = MakeManager();
    Run(1);
    m.SelectContent("Ent_C_1");
    EXPECT_FALSE(m.analyticsInitialized);
    // This line is logged whatever the check returns, so it is no sign that events will be
    // recorded.
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "initSuccess "));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UnavailableMissing"));
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "Result Value UnavailableMissing"));
    EXPECT_TRUE(Trace::EventsOf("analytics").empty());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(FBAManagerTest, ASecondManagerRemovesItself) {
    FBAManager& first = MakeManager();
    Frames(1);
    // The first manager must outlive this load, since its address is compared with Instance below.
    engine->LoadSceneNow(0);
    MakeManager();
    Run(0.5);
    EXPECT_EQ(FBAManager::Instance.get(), &first);
    EXPECT_EQ(engine->FindObjectsOfType<FBAManager>().size(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Log) > 0, true);
}

}  // namespace
}  // namespace tc::test
