#pragma once
// Frame time and clocks of the running engine, in seconds. Scaled time stops while
// the time scale is 0; real (unscaled) time does not.
namespace tc {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();                  // scaled seconds since start
    static double unscaledTime();          // real seconds since start
    static double realtimeSinceStartup();  // same clock as unscaledTime
    static float timeScale();
    static void set_timeScale(float s);
    static long long frameCount();
};

}  // namespace tc
