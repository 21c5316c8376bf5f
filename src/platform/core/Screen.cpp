/*
 * Keeps one pixel size per engine; where Find gives none, reads return the default Size.
 */
#include "platform/core/Screen.h"

#include "platform/core/EngineLocal.h"

namespace tc {
namespace {
struct Size {
    int width = 1080, height = 1920;
};
EngineLocal<Size> gSize;
}  // namespace

int Screen::width() {
    const Size* s = gSize.Find();
    return s ? s->width : Size{}.width;
}
int Screen::height() {
    const Size* s = gSize.Find();
    return s ? s->height : Size{}.height;
}
void Screen::Set(int w, int h) {
    Size& s = gSize.Require("Screen::Set");
    // Zero or negative sizes become 1: Set(0, 600) stores 1 x 600.
    s.width = w > 0 ? w : 1;
    s.height = h > 0 ? h : 1;
}
}  // namespace tc
