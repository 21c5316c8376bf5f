#pragma once
// Designer data of a game mode. No flow reads or writes it yet.
#include "platform/core/Reflection.h"

namespace tc {

struct Modes_Data {
    bool isUnlocked = false;
    int totalLevels = 0;
    int videosWatched = 0;
    int price_Coins = 0;
    int price_Videos = 0;

    static void Reflect(TypeBuilder<Modes_Data>& t);
};

}  // namespace tc
