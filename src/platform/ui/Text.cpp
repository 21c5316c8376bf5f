/*
 * Checks a label's font size and font path when its data is validated, and binds its fields, after
 * those of Graphic, to data names.
 */
#include "platform/ui/Text.h"

#include "platform/graphics/FontPath.h"
#include "platform/core/Reflection.h"

namespace tc {

void Text::ValidateData(DataCheck& check) const {
    if (fontSize <= 0) check.Fail("fontSize", "must be positive");
    CheckFontPath(check, font);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font);
}

}  // namespace tc
