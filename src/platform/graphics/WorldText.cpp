/*
 * Checks a world label's data and exposes its fields by name; the text itself is not drawn here.
 */
#include "platform/graphics/WorldText.h"

#include <cmath>

#include "platform/graphics/FontPath.h"

namespace tc {

void WorldText::ValidateData(DataCheck& check) const {
    // Written as a negated comparison so that NaN fails too; isfinite then catches infinity.
    if (!(fontSize > 0) || !std::isfinite(fontSize)) check.Fail("fontSize", "must be above 0 (world units)");
    CheckFontPath(check, font);
}

void WorldText::Reflect(TypeBuilder<WorldText>& t) {
    t.field("text", &WorldText::text)
        .field("fontSize", &WorldText::fontSize)
        .field("color", &WorldText::color)
        .field("alignment", &WorldText::alignment)
        .field("sortingOrder", &WorldText::sortingOrder)
        .field("font", &WorldText::font);
}

}  // namespace tc
