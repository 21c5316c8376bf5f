#pragma once

namespace tc {

// How a tween with several plays goes on after each play: from the start again,
// back and forth (every second play runs backwards), or onwards by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace tc
