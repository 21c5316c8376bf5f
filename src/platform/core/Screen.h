#pragma once
// The screen in pixels (the window's drawable area, or the headless size).
// User interfaces lay out against a 1080 x 1920 reference and are scaled to it.
// Each engine has its own, 1080 x 1920 until its backend sets it.
namespace tc {

struct Screen {
    static int width();
    static int height();
    static void Set(int width, int height);
};

}  // namespace tc
