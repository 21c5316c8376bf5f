#pragma once
// A text label placed in the world (a scanner's read-out beside the patient), drawn
// in the world pass of the render list with the sprites, by sortingOrder. Its
// transform's position is the anchor: alignment says which point of the text's
// line sits there horizontally; vertically the line is centred on it. Lines break
// at '\n' only. Canvas text is the user interface's Text, not this.
//
//   auto* t = probe.AddComponent<WorldText>();
//   t->text = "36";
//   t->fontSize = 0.4f;   // world units
#include <string>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
inline const EnumNames<TextAlignment>& NamesOf(TextAlignment) {
    static const EnumNames<TextAlignment> n{"TextAlignment", {
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}
    }};
    return n;
}

class WorldText : public Component {
public:
    std::string text;
    float fontSize = 0.5f;  // line height in world units at scale 1
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 0;
    std::string font;  // font resource path; empty: the default font

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<WorldText>& t);
};

}  // namespace tc
