/*
 * Rejects a font path that resolves to no regular file, and turns an EngineError thrown meanwhile
 * into a failure of the same "font" field; an empty path passes.
 */
#include "platform/graphics/FontPath.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Asset.h"
#include "platform/base/EngineError.h"

namespace tc {

void CheckFontPath(Component::DataCheck& check, const std::string& font) {
    if (font.empty()) return;
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(Assets::Resolve(font), ec))
            check.Fail("font", "no font file '" + font + "' under the resource root");
    } catch (const EngineError& e) {
        check.Fail("font", e.what());
    }
}

}  // namespace tc
