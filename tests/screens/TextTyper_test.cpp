/*
 * Tests the typewriter effect of a dialogue line together with its box and the animated character
 * beside it. Each test builds a small dialogue from JSON with Make, then steps time and reads the
 * label, the box and the character. The typer waits half a second, adds a character every tenth of
 * a second and closes the box one second after the last; the expected times are built from these
 * three figures. Typing follows game time and the character follows real time, which is why a
 * pause stops one and not the other.
 */
#include "screens/TextTyper.h"

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/data/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreensScene.h"
#include "screens/UI_Character_Anim.h"

namespace tc {
namespace {

constexpr const char* kLine = "Open wide, please!!!";  // 20 characters

// A dialogue box with a typed line and, beside it, the character picture.
nlohmann::json Dialog(const std::string& line, bool startOnStart, bool withVoice) {
    // An id reference such as "#box" links a field to the object with that id. The typed line sits
    // inside the box, so closing the box deactivates it too, while the character stands outside
    // and stays.
    nlohmann::json d = nlohmann::json::parse(R"({
      "name": "Dialog", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Box", "id": "box", "rect": {},
         "children": [{"name": "Line", "id": "line", "rect": {},
                       "components": [{"type": "Text"},
                                      {"type": "TextTyper", "character_Anim": "#char", "dialogBox": "#box",
                                       "DisableObjectOnComplete": true}]}]},
        {"name": "Character", "id": "char", "rect": {},
         "components": [{"type": "Image"},
                        {"type": "UI_Character_Anim", "target_Img": "#char", "OpenTime": 0.3, "CloseTime": 0.2}]}
      ]})");
    // Index 0 is the Text and index 1 the TextTyper, in the order of the JSON above; reordering
    // them there would send these settings to the wrong component.
    nlohmann::json& components = d["children"][0]["children"][0]["components"];
    components[0]["text"] = line;
    components[1]["startOnStart"] = startOnStart;
    if (withVoice) {
        // The voice source is added to the line's own object, so the reference points back to
        // "#line".
        components[1]["mainAudioSource"] = "#line";
        components.push_back({{"type", "AudioSource"}, {"playOnAwake", false}});
    }
    return d;
}

class TextTyperTest : public test::ScreensScene {
protected:
    void Make(const std::string& line, bool startOnStart = true, bool withVoice = false) {
        // The text is part of the template because the typer takes it over during creation: right
        // after Make the label is empty and textToType holds the line.
        dialog_ = Instantiate(*Template::FromJson(Dialog(line, startOnStart, withVoice), "UI/Dialog.json"));
        typer_ = Find(*dialog_, "Box/Line").GetComponent<TextTyper>();
        character_ = Find(*dialog_, "Character").GetComponent<UI_Character_Anim>();
    }
    const std::string& Label() const { return typer_->textComponent->text; }
    bool BoxShown() const { return Find(*dialog_, "Box").activeSelf(); }
    // Steps until the label has n characters; the time since `from`, or -1.
    double RunUntilLength(size_t n, double from) {
        // size() counts bytes, so n matches the number of characters only for plain ASCII lines.
        double t = RunUntil([&] { return Label().size() >= n; }, 5);
        // A timeout stays -1 and is not turned into a difference, so the caller's time check fails
        // clearly.
        return t < 0 ? -1 : t - from;
    }

    Ref<GameObject> dialog_;
    TextTyper* typer_ = nullptr;
    UI_Character_Anim* character_ = nullptr;
};

TEST_F(TextTyperTest, ATwentyCharacterLineEndsAtTwoPointFourAndClosesItsBoxAtThreePointFour) {
    // Taken before Make, as the typer's delay begins with the creation of the dialogue.
    const double start = Now();
    Make(kLine);
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(typer_->textToType, kLine);
    EXPECT_NEAR(RunUntilLength(1, start), 0.5, 2 * kDt);
    EXPECT_TRUE(typer_->IsTyping());
    EXPECT_FALSE(character_->isStatic);
    // The first character comes at 0.5 s and the other 19 follow 0.1 s apart: 0.5 + 1.9 = 2.4.
    EXPECT_NEAR(RunUntilLength(20, start), 2.4, 2 * kDt);
    EXPECT_EQ(Label(), kLine);
    EXPECT_FALSE(typer_->IsTyping());
    EXPECT_TRUE(character_->isStatic);
    EXPECT_TRUE(BoxShown());
    const double closed = RunUntil([&] { return !BoxShown(); }, 2);
    EXPECT_NEAR(closed - start, 3.4, 2 * kDt);
}

TEST_F(TextTyperTest, APauseHaltsTheTypingWhileTheCharacterGoesOn) {
    Make(kLine);
    // One second puts the pause in the middle of the line, with some characters typed and most
    // still to come.
    Run(1.0);
    const std::string typed = Label();
    ASSERT_FALSE(typed.empty());
    Time::set_timeScale(0);
    int shownChanges = 0;
    bool last = character_->target_Img->enabled();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (character_->target_Img->enabled() != last) ++shownChanges, last = !last;
    }
    EXPECT_EQ(Label(), typed);
    EXPECT_GE(shownChanges, 6);  // 2 s of real time: a change every 0.2 to 0.3 s
    Time::set_timeScale(1);
    // About 15 characters remain, needing 1.5 s, so two seconds are enough to finish.
    Run(2);
    EXPECT_EQ(Label(), kLine);
}

TEST_F(TextTyperTest, QuickSkipShowsTheWholeLineAndLeavesTheCharacterMovingAndTheBoxOpen) {
    Make(kLine);
    typer_->QuickSkip();  // not typing yet: nothing
    EXPECT_EQ(Label(), "");
    Run(1);
    typer_->QuickSkip();
    EXPECT_EQ(Label(), kLine);
    EXPECT_FALSE(typer_->IsTyping());
    // A skip differs from a normal end here: the character is not set to static.
    EXPECT_FALSE(character_->isStatic);
    // Three seconds would be more than enough for the usual closing, so a box still open means the
    // skip has cancelled it.
    Run(3);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Label(), kLine);
}

TEST_F(TextTyperTest, UpdateTextStartsTheNewLineFromItsFirstCharacter) {
    Make(kLine);
    Run(1);
    const double updated = Now();
    typer_->UpdateText("Say aah");
    EXPECT_EQ(Label(), "");
    EXPECT_NEAR(RunUntilLength(1, updated), 0.5, 2 * kDt);
    // An exact match shows that the first line's typing has stopped; if it went on, its characters
    // would be mixed in.
    EXPECT_EQ(Label(), "S");
    EXPECT_NEAR(RunUntilLength(7, updated), 0.5 + 6 * 0.1, 2 * kDt);
    EXPECT_EQ(Label(), "Say aah");
}

TEST_F(TextTyperTest, AnEmptyLineCompletesAtOnce) {
    Make("");
    // The start delay applies to an empty line too; just after it, the line counts as complete
    // with nothing typed.
    Run(0.6);
    EXPECT_EQ(Label(), "");
    EXPECT_FALSE(typer_->IsTyping());
    EXPECT_TRUE(character_->isStatic);
    Run(1);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(TextTyperTest, StartingTwiceTypesEachCharacterOnce) {
    Make("Hi there", false);
    typer_->StartTyping();
    typer_->StartTyping();
    // 0.55 s falls between the first character at 0.5 and the second at 0.6. Two typing routines
    // side by side would have added two characters by now.
    Run(0.55);
    EXPECT_EQ(Label(), "H");
    Run(0.1);
    EXPECT_EQ(Label(), "Hi");
}

TEST_F(TextTyperTest, CharactersOfSeveralBytesAreTypedWhole) {
    Make("Ça va ?", false);
    typer_->StartTyping();
    Run(0.55);
    // This letter takes two bytes in UTF-8. Adding one byte at a time would show half a character,
    // and counter would not be 1 for the whole letter.
    EXPECT_EQ(Label(), "Ç");
    EXPECT_EQ(typer_->counter, 1);
}

TEST_F(TextTyperTest, EachCharacterPlaysTheVoiceAtAVolumeNearOne) {
    Make(kLine, true, true);
    AudioSource& voice = *typer_->mainAudioSource;
    std::vector<float> volumes;
    for (size_t n = 1; n <= 5; ++n) {
        // Stopping after each character reads the volume set for that one before the next replaces
        // it.
        RunUntilLength(n, Now());
        volumes.push_back(voice.volume);
    }
    for (float v : volumes) {
        EXPECT_GE(v, 0.9f);
        EXPECT_LE(v, 1.1f);
    }
    // A constant volume of 1 would pass the range check, so this one makes sure that it varies.
    EXPECT_NE(volumes.front(), volumes.back());
}

TEST_F(TextTyperTest, ATyperWithoutItsCharacterOrItsBoxIsRejectedAtLoad) {
    for (const char* missing : {"character_Anim", "dialogBox"}) {
        nlohmann::json d = Dialog(kLine, true, false);
        // The dialogue is built anew for each pass, so exactly one field is missing at a time.
        d["children"][0]["children"][0]["components"][1].erase(missing);
        try {
            Template::FromJson(d, "UI/Dialog.json");
            // Unlike FAIL, ADD_FAILURE does not return, so the second field is still tried after a
            // failure with the first.
            ADD_FAILURE() << "loaded without " << missing;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

// The first shown phase after the first activation lasts one frame: the waits do
// not exist yet. Later phases last OpenTime and CloseTime of real time.
TEST_F(TextTyperTest, TheCharactersLoopShowsAndHidesOnRealTime) {
    Make(kLine);
    std::vector<std::pair<double, bool>> changes;
    bool last = character_->target_Img->enabled();
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        bool now = character_->target_Img->enabled();
        // Each entry holds the real time of a change and the new state, true for shown.
        if (now != last) changes.emplace_back(Time::unscaledTime(), last = now);
    }
    // The loop below reads two entries past a shown one, and the first phase is left out, so fewer
    // than four changes could pass without a check.
    ASSERT_GE(changes.size(), 4u);
    // Find a shown phase after the first one, and check both phase lengths.
    for (size_t i = 1; i + 2 < changes.size(); ++i) {
        if (!changes[i].second) continue;
        // From shown to hidden is OpenTime, 0.3 s; from there to the next showing is CloseTime,
        // 0.2 s, plus a frame.
        EXPECT_NEAR(changes[i + 1].first - changes[i].first, 0.3, 2 * kDt);
        EXPECT_NEAR(changes[i + 2].first - changes[i + 1].first, 0.2 + kDt, 2 * kDt);
        break;
    }
}

}  // namespace
}  // namespace tc
