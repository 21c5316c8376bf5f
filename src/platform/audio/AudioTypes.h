#pragma once
// Registers AudioSource and AudioListener and the AudioClip asset loader. The app
// and tests call it once; calling it again does nothing more.
namespace tc {

void RegisterAudioTypes();

}  // namespace tc
