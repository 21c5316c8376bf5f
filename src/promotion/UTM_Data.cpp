#include "promotion/UTM_Data.h"

namespace tc::UTM {

UTM_Type TypeFromText(const std::string& text) {
    if (text == "smartbanner") return UTM_Type::smartBanner;
    if (text == "native") return UTM_Type::native;
    if (text == "interstitial") return UTM_Type::interstitial;
    if (text == "native_video") return UTM_Type::videoNative;
    if (text == "video") return UTM_Type::videoFullScreen;
    return UTM_Type::icon;
}

const char* TypeName(UTM_Type t) {
    switch (t) {
        case UTM_Type::icon: return "icon";
        case UTM_Type::smartBanner: return "smartBanner";
        case UTM_Type::native: return "native";
        case UTM_Type::interstitial: return "interstitial";
        case UTM_Type::videoNative: return "videoNative";
        case UTM_Type::videoFullScreen: return "videoFullScreen";
    }
    return "icon";
}

const char* ScreenNameText(Screen_Name s) {
    switch (s) {
        case Screen_Name::MainMenu: return "MainMenu";
        case Screen_Name::LevelSelection: return "LevelSelection";
        case Screen_Name::CompletePanel: return "CompletePanel";
        case Screen_Name::FailPanel: return "FailPanel";
        case Screen_Name::PausePanel: return "PausePanel";
        case Screen_Name::SettingPanel: return "SettingPanel";
    }
    return "";
}

void Variables::Reflect(TypeBuilder<Variables>& t) {
    t.field("priority", &Variables::priority)
        .field("title", &Variables::title)
        .field("file", &Variables::file)
        .field("link", &Variables::link)
        .field("type", &Variables::type)
        .field("screen", &Variables::screen)
        .field("duration", &Variables::duration);
}

void UTM_Obj_Class::Reflect(TypeBuilder<UTM_Obj_Class>& t) { t.field("UTM_Data", &UTM_Obj_Class::UTM_Data); }

}  // namespace tc::UTM
