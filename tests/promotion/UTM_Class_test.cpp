/*
 * Checks the module's request for its item list: when it goes out, what it carries and how each
 * kind of failure ends. A test prepares the server or device state, makes the module, lets time
 * run and then reads the recorded posts and log lines. A refused connection is the one outcome
 * here that is tried again; unusable answers and a 429 end after one post, and a missing network
 * or low memory ends the module before it posts.
 */
#include "promotion/UTM_Class.h"

#include "promotion/PromotionScene.h"

namespace tc::test {
namespace {

using UTM_ClassTest = PromotionScene;

TEST_F(UTM_ClassTest, PostsTheThreeFieldsWithTheBearerTokenOfItsAccountAndNeverLogsIt) {
    MakeModule(true, UTM::User_Account::Account2);
    // The request goes out about one second after the start: nothing at 0.9, one post by 1.2.
    Run(0.9);
    EXPECT_TRUE(Posts().empty());
    Run(0.3);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields, (std::map<std::string, std::string>{
                                   {"package", "com.tinyclinic.doctor"}, {"header", "0"}, {"utm_format", "1"}}));
    EXPECT_EQ(posts[0].authorization, std::string("Bearer ") + kToken2);
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "UTM Log: Analytics:UTM_ServerRequest_Send"));
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "UTM Log: Analytics:UTM_ServerRequest_Successful"));
    EXPECT_EQ(LogCount(kToken2), 0);
    // The token must stay out of the trace events as well as the log.
    for (auto& e : Trace::Captured()) EXPECT_EQ(e.dump().find(kToken2), std::string::npos);
}

TEST_F(UTM_ClassTest, AnAccountOutsideTheFourSendsNoToken) {
    MakeModule(true, static_cast<UTM::User_Account>(7));
    Run(1.2);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The scene records a missing header as an empty string. The form itself is still sent.
    EXPECT_EQ(posts[0].authorization, "");
    EXPECT_EQ(posts[0].fields.at("package"), "com.tinyclinic.doctor");
}

TEST_F(UTM_ClassTest, ARefusedConnectionIsTriedSixTimesOneSecondApartThenGivenUp) {
    Settings::Set("promotionServer", Refused());
    MakeModule();
    // Tries fall at about 1, 2, 3, 4, 5 and 6 seconds, so five have failed at 5.9 and the sixth by
    // 7.4. The last 3 seconds show that no seventh follows.
    Run(5.9);
    EXPECT_EQ(LogCount("Network Connection Error (retry - "), 5);
    Run(1.5);
    EXPECT_EQ(LogCount("Network Connection Error (retry - "), 6);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UTM Log: Network Connection Error (retry - 6 time(s)). Error: "));
    EXPECT_EQ(LogCount("Analytics:UTM_ServerRequest_Error_parameter_error:"), 1);
    EXPECT_EQ(LogCount("Analytics:UTM_ServerRequest_Send"), 6);
    Run(3);
    EXPECT_EQ(LogCount("Analytics:UTM_ServerRequest_Send"), 6);
}

// The pair is the HTTP status and the body.
class InvalidAnswer : public PromotionScene, public ::testing::WithParamInterface<std::pair<int, std::string>> {};

TEST_P(InvalidAnswer, EndsAsInvalidData) {
    answerStatus = GetParam().first;
    answer = GetParam().second;
    MakeModule();
    Run(1.5);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UTM Log: Issue in Data From Server Side."));
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "UTM Log: Analytics:UTM_ServerRequest_DataInvalid"));
    EXPECT_EQ(Posts().size(), 1u);
}

// An error page, valid JSON that is not an object, JSON cut off in the middle and an empty body
// all have to end alike, whatever the status.
INSTANTIATE_TEST_SUITE_P(UTM_ClassTest, InvalidAnswer,
                         ::testing::Values(std::pair{404, std::string("<html><head><title>404 Not Found</title></head></html>")},
                                           std::pair{200, std::string("[1, 2, 3]")},
                                           std::pair{200, std::string("{\"UTM_Data\": [1, ")},
                                           std::pair{500, std::string()}));

TEST_F(UTM_ClassTest, TooManyRequestsIsNotRetried) {
    answerStatus = 429;
    answer = "<html><head><title>Too Many Requests</title></head></html>";
    MakeModule();
    // Five seconds would leave room for several retries at the pace of a refused connection.
    Run(5);
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "UTM Log: Too Many Requests to Server. Wait for 10 mints, then Re-Launch the Application"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Issue in Data From Server Side."));
}

TEST_F(UTM_ClassTest, OfflineTheModuleStopsAtStart) {
    DeviceBridge::SetReachable(false);
    MakeModule();
    Run(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UTM Log: Internet Not Available."));
    EXPECT_TRUE(Posts().empty());
}

TEST_F(UTM_ClassTest, LowOnMemoryTheModuleStopsAtStart) {
    MemAvailable("409600 kB");  // 400 MB is not above the threshold
    MakeModule();
    Run(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UTM Log: Not Enough Memory Available."));
    EXPECT_TRUE(Posts().empty());
}

TEST_F(UTM_ClassTest, WithoutDebugLogTheModuleWritesNothing) {
    Settings::Set("promotionServer", Refused());
    MakeModule(false);
    // Eight seconds cover all six refused tries, which would be logged with debugLog on. The
    // second count below also catches a message written without the prefix.
    Run(8);
    EXPECT_EQ(LogCount("UTM Log:"), 0);
    EXPECT_EQ(LogCount("Network Connection Error"), 0);
}

}  // namespace
}  // namespace tc::test
