#include "platform/services/OverlayStyle.h"

#include <string>

#include "platform/reflect/JsonUtility.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

OverlayLook OverlayStyle::Look() {
    // Read again only when the setting changed: a bad member warns once, not per toast.
    static std::string lastText;
    static OverlayLook last;
    const nlohmann::json setting = Settings::Get("overlayLook");
    const std::string text = setting.is_object() ? setting.dump() : "{}";
    if (text != lastText) {
        OverlayLook look;
        JsonUtility::FromJsonOverwrite(text, look);
        last = look;
        lastText = text;
    }
    return last;
}

void OverlayStyle::ApplyToToasts() { OverlayLayer::SetLook(Look()); }

}  // namespace tc
