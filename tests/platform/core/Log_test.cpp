/*
 * Checks that text with any bytes or of any length can pass through the logger. The Utf8 tests
 * cover the two helpers alone: repairing ill-formed sequences and cutting without splitting a
 * character. The Log tests then follow messages into the captured list, the log file and the
 * trace, which must agree on the repaired text.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include "platform/base/Json.h"
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/base/Utf8.h"
#include "platform/data/File.h"
#include "platform/data/TempDir.h"

namespace tc {
namespace {

// U+FFFD, the replacement character, in its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    // Each byte of an ill-formed sequence becomes its own replacement: the cut "\xE2\x82" gives
    // two, the surrogate three. The literal "a\xFF" "b" is split because b would otherwise be read
    // as another hex digit. The last case passes its length, 10, so that the zero byte does not
    // end the string.
    for (const Case& c : {
             Case{"plain text", "plain text"},
             Case{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
             Case{"a\xFF" "b", "a" + kFffd + "b"},
             Case{"cut \xE2\x82", "cut " + kFffd + kFffd},           // truncated at the end
             Case{"\xC0\xAF", kFffd + kFffd},                        // overlong '/'
             Case{"\xED\xA0\x80", kFffd + kFffd + kFffd},            // a surrogate
             Case{"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd}, // past U+10FFFF
             Case{"\x80 lone", kFffd + " lone"},
             Case{std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
         }) {
        EXPECT_EQ(Utf8::Repaired(c.in), c.out) << c.in;
        // The JSON library throws when it dumps invalid UTF-8, so this confirms the repair by a
        // second route.
        EXPECT_NO_THROW((void)nlohmann::json(Utf8::Repaired(c.in)).dump()) << c.in;
    }
}

TEST(Utf8Test, PrefixNeverCutsACharacter) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // Seven bytes, with the euro sign at offsets 2 to 4. Limits 3 and 4 fall inside it and drop
    // back to 2; limit 5 is the first that holds it whole.
    const std::string text = "ab" + euro + "cd";
    EXPECT_EQ(Utf8::Prefix(text, 2), "ab");
    EXPECT_EQ(Utf8::Prefix(text, 3), "ab");
    EXPECT_EQ(Utf8::Prefix(text, 4), "ab");
    EXPECT_EQ(Utf8::Prefix(text, 5), "ab" + euro);
    EXPECT_EQ(Utf8::Prefix(text, 100), text);
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        Trace::ClearCaptured();
    }
    // Declared before the engine and so destroyed after it: the engine's files are closed before
    // their directory goes.
    test::TempDir dir;
    Engine engine_;  // the log file and the trace are its own; they close with it
};

// A traced run and an untraced one log the same: the trace's JSON writer used to
// throw on such bytes, out of the logger and into whatever was logging.
TEST_F(LogTest, AnyBytesAreLoggedWithAndWithoutATrace) {
    for (bool traced : {false, true}) {
        SCOPED_TRACE(traced ? "traced" : "untraced");
        Log::ClearCaptured();
        const auto logFile = dir / (traced ? "traced.log" : "plain.log");
        Log::OpenFile(logFile);
        if (traced) Trace::Open(dir / "trace.jsonl");
        ASSERT_NO_THROW(Log::Error("kept as /data/\xFF\xFE/SaveData.json.damaged"));
        ASSERT_NO_THROW(Log::Warning("after"));
        Trace::Close();
        Log::CloseFile();
        ASSERT_EQ(Log::Captured().size(), 2u);
        EXPECT_EQ(Log::Captured()[0].msg, "kept as /data/" + kFffd + kFffd + "/SaveData.json.damaged");
        EXPECT_NE(File::ReadAllText(logFile).find("kept as /data/" + kFffd), std::string::npos);
    }
    // Only the traced pass wrote this file, so it must hold exactly two lines, each of them valid
    // JSON.
    std::ifstream trace(dir / "trace.jsonl");
    std::vector<std::string> msgs;
    for (std::string line; std::getline(trace, line);) msgs.push_back(nlohmann::json::parse(line)["msg"]);
    EXPECT_EQ(msgs, (std::vector<std::string>{"kept as /data/" + kFffd + kFffd + "/SaveData.json.damaged", "after"}));
}

TEST_F(LogTest, ALongLineIsCutAndSaysBy) {
    Trace::Open(dir / "trace.jsonl");
    Log::Info("field: " + std::string(5 << 20, 'x'));
    Trace::Close();
    const std::string& msg = Log::Captured().at(0).msg;
    // The message has 5242880 + 7 = 5242887 bytes, of which 16384 are kept, so the notice must
    // name 5226503. The limit of 17 KiB leaves room for that notice here, and for the JSON around
    // the message in the trace.
    EXPECT_LT(msg.size(), 17u * 1024);
    EXPECT_EQ(msg.rfind("field: xxx", 0), 0u);
    EXPECT_NE(msg.find(std::to_string((5 << 20) + 7 - 16 * 1024) + " more bytes not logged"), std::string::npos) << msg.substr(msg.size() - 60);
    EXPECT_LT(File::ReadAllText(dir / "trace.jsonl").size(), 17u * 1024);
}

}  // namespace
}  // namespace tc
