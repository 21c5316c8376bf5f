#include "platform/core/Object.h"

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

void ThrowNullReference(const char* typeName, bool wasDestroyed) {
    std::string t = ReadableTypeName(typeName);
    if (wasDestroyed) throw EngineError("the " + t + " has been destroyed but is still being accessed");
    throw EngineError("null reference: no " + t + " is assigned");
}

}  // namespace tc
