#pragma once
// Window geometry of the desktop backend without SDL types, so it can be tested
// headless. Windows measure in points; the renderer draws in output pixels, which
// differ on high-density displays (two pixels a point, and more).
//
//   Vector2 at = WindowPointToViewport({mx, my}, 540, 960, 1080, 1920);
#include "platform/base/Math.h"

namespace tc {

// A point of the window (points, top-left origin, y down) as pixels of the 9:16
// game viewport inside the output (bottom-left origin, y up). Points in the bars
// land outside [0, width] x [0, height]. A window or output without area (a
// minimised window on some systems) gives the point unscaled rather than a
// division by zero.
Vector2 WindowPointToViewport(Vector2 point, int windowW, int windowH, int outputW, int outputH);

}  // namespace tc
