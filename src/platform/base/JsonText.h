#pragma once
// JSON text from outside the program (data files, settings, server answers) parsed
// with a bound on its size and nesting. The parser itself does not recurse, but the
// code that walks, copies or prints a document does: a file nested a million levels
// deep would overflow the stack there. Past a bound the text is refused whole.
//
//   nlohmann::json j = tc::JsonText::Parse(text);  // throws JsonText::LimitError
#include <cstddef>
#include "platform/base/Json.h"
#include <stdexcept>
#include <string_view>

namespace tc::JsonText {

constexpr size_t kMaxDepth = 256;                // arrays and objects inside one another
constexpr size_t kMaxBytes = size_t{16} << 20;   // about 200 times the largest shipped scene

struct Limits {
    size_t maxDepth = kMaxDepth;
    size_t maxBytes = kMaxBytes;
};

// The message says which bound and by how much, never the text.
struct LimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws LimitError past a bound, nlohmann::json::parse_error on bad syntax.
nlohmann::json Parse(std::string_view text, Limits limits = {});

}  // namespace tc::JsonText
