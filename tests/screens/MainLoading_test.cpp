#include "screens/MainLoading.h"

#include <utility>
#include <vector>

#include "platform/ui/Text.h"
#include "screens/ScreensScene.h"

namespace tc {
namespace {

class MainLoadingTest : public test::ScreensScene {
protected:
    void SetUp() override {
        ScreensScene::SetUp();
        screen_ = Instantiate(Resources::Load("UI/Loading"));
        loading_ = screen_->GetComponent<MainLoading>();
    }
    // Each change of a label over `seconds`, with the time it was seen.
    std::vector<std::pair<double, std::string>> Changes(const Text& label, double seconds) {
        std::vector<std::pair<double, std::string>> r;
        std::string last = label.text;
        const double start = Now();
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            Frames(1);
            if (label.text != last) r.emplace_back(Now() - start, last = label.text);
        }
        return r;
    }
    Ref<GameObject> screen_;
    MainLoading* loading_ = nullptr;
};

TEST_F(MainLoadingTest, ThePercentageCountsFromZeroToAHundredInSpeedSeconds) {
    for (float speed : {1.0f, 2.5f}) {
        screen_->SetActive(false);
        loading_->speed = speed;
        Run(speed + 1);  // an earlier count runs to its end
        screen_->SetActive(true);
        auto changes = Changes(*loading_->PercentageTxt, speed + 0.5);
        ASSERT_GE(changes.size(), 10u) << speed;
        // A new count from zero: its first frame has already advanced one step.
        EXPECT_LE(std::stoi(changes.front().second), 2) << speed;
        EXPECT_EQ(changes.back().second, "100%") << speed;
        // The default ease rounds to 100 a little before the end.
        EXPECT_LE(changes.back().first, speed + 2 * kDt) << speed;
        EXPECT_GT(changes.back().first, 0.85 * speed) << speed;
        for (size_t i = 1; i < changes.size(); ++i)
            EXPECT_LT(std::stoi(changes[i - 1].second), std::stoi(changes[i].second)) << changes[i].second;
    }
}

TEST_F(MainLoadingTest, TheDotsCycleEveryHalfSecondWhileShown) {
    screen_->SetActive(true);
    auto changes = Changes(*loading_->LoadingTxt, 2.05);
    const std::vector<std::string> texts{"Loading.", "Loading..", "Loading...", "Loading."};
    ASSERT_EQ(changes.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(changes[i].second, texts[i]);
        // each wait resumes at a frame boundary, so a frame may add up per change
        EXPECT_NEAR(changes[i].first, 0.5 * (i + 1), (i + 2) * kDt) << texts[i];
    }
    // Hidden, the dots stop where they are.
    screen_->SetActive(false);
    EXPECT_TRUE(Changes(*loading_->LoadingTxt, 1.5).empty());
    EXPECT_EQ(loading_->LoadingTxt->text, "Loading.");
}

}  // namespace
}  // namespace tc
