#include "platform/base/JsonText.h"

#include <string>

namespace tc::JsonText {

nlohmann::json Parse(std::string_view text, Limits limits) {
    if (text.size() > limits.maxBytes)
        throw LimitError("the text is more than the " + std::to_string(limits.maxBytes) + " bytes allowed");
    // The callback sees each value's depth as it is read, so a deep text is refused
    // before the document holding it grows.
    return nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (static_cast<size_t>(depth) > limits.maxDepth)
            throw LimitError("values are nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return true;
    });
}

}  // namespace tc::JsonText
