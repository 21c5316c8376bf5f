#pragma once
#include "platform/reflect/EnumNames.h"

namespace tc {

// How a tween with several plays goes on after each play: from the start again,
// back and forth (every second play runs backwards), or onwards by the same change.
enum class LoopType { Restart, Yoyo, Incremental };
inline const EnumNames<LoopType>& NamesOf(LoopType) {
    static const EnumNames<LoopType> n{"LoopType", {
        {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}
    }};
    return n;
}

}  // namespace tc
