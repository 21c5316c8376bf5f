/*
 * Declares the members of Modes_Data to the reflection builder, each under a string name that is
 * given apart from the C++ identifier.
 */
#include "persistence/Modes_Data.h"

namespace tc {

void Modes_Data::Reflect(TypeBuilder<Modes_Data>& t) {
    t.field("isUnlocked", &Modes_Data::isUnlocked)
        .field("totalLevels", &Modes_Data::totalLevels)
        .field("videosWatched", &Modes_Data::videosWatched)
        .field("price_Coins", &Modes_Data::price_Coins)
        .field("price_Videos", &Modes_Data::price_Videos);
}

}  // namespace tc
