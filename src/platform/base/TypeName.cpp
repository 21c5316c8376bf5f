/*
 * Copies the demangled text into a string before freeing the buffer that the C++ ABI library
 * allocated.
 */
#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tc {

std::string ReadableTypeName(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string r = (status == 0 && d) ? d : name;
    std::free(d);
    return r;
}

}  // namespace tc
