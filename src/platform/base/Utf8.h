#pragma once
// Text from outside (files, server answers, a player's device) may hold any bytes;
// what the log and the trace write must be UTF-8, or the JSON writer refuses it.
#include <cstddef>
#include <string>
#include <string_view>

namespace tc::Utf8 {

// Each ill-formed sequence (a stray or truncated byte, an overlong form, a
// surrogate, a value past U+10FFFF) becomes U+FFFD; valid text comes back as it was.
std::string Repaired(std::string_view text);

// The longest prefix of at most maxBytes that does not cut a character in two.
std::string_view Prefix(std::string_view text, size_t maxBytes);

}  // namespace tc::Utf8
