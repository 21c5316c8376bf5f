#pragma once
#include <string>

namespace tc {

// typeid(T).name() as the type is written in C++ ("tc::Step"); the raw name when
// it cannot be demangled.
std::string ReadableTypeName(const char* name);

}  // namespace tc
