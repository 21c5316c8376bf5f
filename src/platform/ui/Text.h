#pragma once
// A text label on a canvas. fontSize is in canvas units (reference pixels under a
// scaled canvas); the renderer wraps and aligns the string inside the rectangle.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace tc {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // font resource path; empty: the default font

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace tc
