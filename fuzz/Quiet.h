// A harness runs millions of inputs: nothing it logs or traces may be echoed or kept.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace tc::fuzz {
inline bool Quiet() {
    Log::SetEcho(false);
    Log::SetCapture(false);
    Trace::SetCapture(false);  // kept events grew the process without bound (out of memory after minutes)
    return true;
}
}  // namespace tc::fuzz
