/*
 * Ends a dereference of an empty Ref or Keep with an EngineError, worded by whether the object was
 * destroyed.
 */
#include "platform/core/Object.h"

namespace tc {

void ThrowNullReference(const char* typeName, bool wasDestroyed) {
    std::string t = ReadableTypeName(typeName);
    if (wasDestroyed) throw EngineError("the " + t + " has been destroyed but is still being accessed");
    throw EngineError("null reference: no " + t + " is assigned");
}

}  // namespace tc
