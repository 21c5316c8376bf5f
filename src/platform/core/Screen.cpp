#include "platform/core/Screen.h"

namespace tc {
namespace {
int gWidth = 1080, gHeight = 1920;
}
int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::Set(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}
}  // namespace tc
