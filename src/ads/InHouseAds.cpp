/*
 * Steps a button's picture through a list of games and opens their links. The countdown routine
 * and OpenLink share counter, so a press opens the game whose picture is on the button.
 * Deactivation stops the routine but leaves counter alone, so the next activation goes on from the
 * same game.
 */
#include "ads/InHouseAds.h"

#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"

namespace tc {

void Info::Reflect(TypeBuilder<Info>& t) {
    t.field("Game_Link", &Info::Game_Link).field("Game_sprite", &Info::Game_sprite);
}

// An empty list would make the clamp below pick index -1.
void InHouseAds::ValidateData(DataCheck& check) const {
    if (GamesData.empty()) check.Fail("GamesData", "needs at least one game");
}

void InHouseAds::OnActivate() {
    if (GamesData.empty()) return;
    // With 3 games a counter of 5 becomes 2, the last index. The size is cast to int so that the
    // comparison stays signed.
    if (counter > static_cast<int>(GamesData.size()) - 1) counter = static_cast<int>(GamesData.size()) - 1;
    Btn_Img->sprite = GamesData.at(counter).Game_sprite;
    waitTime.emplace(3.0f);
    // One rotation at a time, however often the button is switched on and off.
    if (rotation_.valid()) StopRoutine(rotation_);
    rotation_ = StartRoutine(Countdown(), "Countdown");
}

void InHouseAds::OnDeactivate() {
    if (rotation_.valid()) StopRoutine(rotation_);
    rotation_ = {};
}

Routine InHouseAds::Countdown() {
    for (;;) {
        co_await waitTime;
        // Wraps after the last game: with 3 games the index runs 0, 1, 2, 0.
        counter = counter + 1 < static_cast<int>(GamesData.size()) ? counter + 1 : 0;
        Btn_Img->sprite = GamesData.at(counter).Game_sprite;
    }
}

void InHouseAds::OpenLink() { DeviceBridge::OpenURL(GamesData.at(counter).Game_Link + Tag()); }

void InHouseAds::OpenGame(std::string pkgName) {
    const std::string page = Settings::GetString("appDetailsUrl");
    // The tag starts with '&', so a '?' has to come before it. A page without a query gets "?id=",
    // one ending in "?hl=en" gets "&id=".
    DeviceBridge::OpenURL(page + (page.find('?') == std::string::npos ? "?id=" : "&id=") + pkgName + Tag());
}

void InHouseAds::Reflect(TypeBuilder<InHouseAds>& t) {
    t.field("counter", &InHouseAds::counter)
        .field("utm", &InHouseAds::utm)
        .field("GamesData", &InHouseAds::GamesData)
        .field("Btn_Img", &InHouseAds::Btn_Img)
        .method("OpenLink", &InHouseAds::OpenLink)
        .method("OpenGame", &InHouseAds::OpenGame);
}

}  // namespace tc
