/*
 * Translates between the promotion enums and their texts, and names the fields that the serializer
 * fills from the server's answer.
 */
#include "promotion/UTM_Data.h"

namespace tc::UTM {

// The match is exact and case-sensitive, so "Native" gives an icon. "video" is the full-screen
// kind, while "native_video" is the one filtered by screen in its slot.
UTM_Type TypeFromText(const std::string& text) {
    if (text == "smartbanner") return UTM_Type::smartBanner;
    if (text == "native") return UTM_Type::native;
    if (text == "interstitial") return UTM_Type::interstitial;
    if (text == "native_video") return UTM_Type::videoNative;
    if (text == "video") return UTM_Type::videoFullScreen;
    return UTM_Type::icon;
}

const char* TypeName(UTM_Type t) { return EnumName(t).c_str(); }

const char* ScreenNameText(Screen_Name s) { return EnumName(s).c_str(); }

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
