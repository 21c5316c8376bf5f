#pragma once
// The promotion server's answer and the items made from it. The answer is read
// with the record serializer: members named as the fields; missing ones keep
// their defaults; it is parsed as data only.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"
#include "platform/core/Reflection.h"

namespace tc::UTM {

enum class UTM_Type { icon = 0, smartBanner = 1, native = 2, interstitial = 3, videoNative = 4, videoFullScreen = 5 };
inline const EnumNames<UTM_Type>& NamesOf(UTM_Type) {
    static const EnumNames<UTM_Type> n{"UTM_Type", {
        {"icon", UTM_Type::icon}, {"smartBanner", UTM_Type::smartBanner}, {"native", UTM_Type::native},
        {"interstitial", UTM_Type::interstitial}, {"videoNative", UTM_Type::videoNative},
        {"videoFullScreen", UTM_Type::videoFullScreen}
    }};
    return n;
}
enum class Screen_Name { MainMenu = 0, LevelSelection = 1, CompletePanel = 2, FailPanel = 3, PausePanel = 4, SettingPanel = 5 };
inline const EnumNames<Screen_Name>& NamesOf(Screen_Name) {
    static const EnumNames<Screen_Name> n{"Screen_Name", {
        {"MainMenu", Screen_Name::MainMenu}, {"LevelSelection", Screen_Name::LevelSelection},
        {"CompletePanel", Screen_Name::CompletePanel}, {"FailPanel", Screen_Name::FailPanel},
        {"PausePanel", Screen_Name::PausePanel}, {"SettingPanel", Screen_Name::SettingPanel}
    }};
    return n;
}
// The publisher accounts; each selects one API token (the last one is for iOS).
enum class User_Account { Account0 = 0, Account1 = 1, Account2 = 2, Account3 = 3 };
inline const EnumNames<User_Account>& NamesOf(User_Account) {
    static const EnumNames<User_Account> n{"User_Account", {
        {"Account0", User_Account::Account0}, {"Account1", User_Account::Account1},
        {"Account2", User_Account::Account2}, {"Account3", User_Account::Account3}
    }};
    return n;
}
enum class DebugType { Log = 0, LogError = 1, logWarning = 2 };

// The kind for the server's `type` text; text not listed is an icon.
UTM_Type TypeFromText(const std::string& text);
const char* TypeName(UTM_Type t);          // "icon", "smartBanner", ...
const char* ScreenNameText(Screen_Name s);  // "MainMenu", ...

struct Variables {
    int priority = 0;  // kept, not used for ordering
    std::string title;
    std::string file;  // address of the picture
    std::string link;  // store link, or a bare package name ("com....")
    std::string type;
    std::vector<std::string> screen;
    int duration = 0;  // seconds in a slot
    static void Reflect(TypeBuilder<Variables>& t);
};

struct UTM_Obj_Class {
    std::vector<Variables> UTM_Data;  // server order
    static void Reflect(TypeBuilder<UTM_Obj_Class>& t);
};

struct ImageData : Variables {
    std::shared_ptr<Sprite> sprite;
    UTM_Type typeOf = UTM_Type::icon;
};

}  // namespace tc::UTM
