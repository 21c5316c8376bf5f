#pragma once
// A text's font, as data names it: empty for the default font (the backend's, or
// the setting "font"), else a font file's path under the resource root. Checked where
// the data enters, so a misspelt font is a load error naming the file and the field,
// not a text that silently never shows.
//
//   void Label::ValidateData(DataCheck& check) const { CheckFontPath(check, font); }
#include <string>

#include "platform/core/Component.h"

namespace tc {

void CheckFontPath(Component::DataCheck& check, const std::string& font);

}  // namespace tc
