#pragma once
// A promotion button for the maker's other games: while active, its picture
// rotates through GamesData every 3 s of real time (also while the game is paused);
// pressing it opens the shown game's store link with the referral tag.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Sprite.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace tc {

struct Info {
    std::string Game_Link;  // already carries a query string: the tag joins with '&'
    std::shared_ptr<Sprite> Game_sprite;
    static void Reflect(TypeBuilder<Info>& t);
};

class InHouseAds : public Component {
public:
    int counter = 0;
    std::string utm;
    std::vector<Info> GamesData;
    Ref<Image> Btn_Img;
    std::optional<WaitForSecondsRealtime> waitTime;

    void OpenLink();
    void OpenGame(std::string pkgName);

    void OnActivate() override;
    void OnDeactivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<InHouseAds>& t);

private:
    Routine Countdown();
    std::string Tag() const { return "&referrer=utm_source=ZUK_" + utm; }
    Routine rotation_;
};

}  // namespace tc
