#pragma once
#include <stdexcept>

namespace tc {

// The one exception type of the engine: a null or destroyed reference, a checked
// index out of range, a missing template or asset. Boundaries catch it and log.
struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace tc
