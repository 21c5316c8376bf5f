#include "platform/services/OverlayStyle.h"

#include <string>

#include "platform/core/EngineLocal.h"
#include "platform/core/JsonUtility.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

namespace {
// Each engine's, so that each engine's log has the warning of a bad member.
struct LookRead {
    std::string text;
    OverlayLook look;
};
EngineLocal<LookRead> gRead;
}  // namespace

OverlayLook OverlayStyle::Look() {
    // Read again only when the setting changed: a bad member warns once, not per toast.
    LookRead& r = gRead.Require("OverlayStyle");
    const nlohmann::json setting = Settings::Get("overlayLook");
    const std::string text = setting.is_object() ? setting.dump() : "{}";
    if (text != r.text) {
        OverlayLook look;
        JsonUtility::FromJsonOverwrite(text, look);
        r.look = look;
        r.text = text;
    }
    return r.look;
}

void OverlayStyle::ApplyToToasts() { OverlayLayer::SetLook(Look()); }

}  // namespace tc
