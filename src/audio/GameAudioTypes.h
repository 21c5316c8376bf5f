#pragma once
namespace tc {
// Registers the components of src/audio/; the app calls it once.
void RegisterAudioTypes();
}  // namespace tc
