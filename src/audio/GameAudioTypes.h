#pragma once
namespace tc {
// Registers the game's sound components (the engine's own audio types are RegisterAudioTypes); the app calls it once.
void RegisterGameAudioTypes();
}  // namespace tc
