/*
 * Makes the audio components known to the registry and ties the AudioClip type to LoadFile, which
 * is how the asset cache turns a path into a clip.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace tc {

void RegisterAudioTypes() {
    Registry::AddComponent<AudioSource>("AudioSource");
    Registry::AddComponent<AudioListener>("AudioListener");
    Assets::RegisterLoader(typeid(AudioClip), [](const std::string& path) -> std::shared_ptr<Asset> {
        return AudioClip::LoadFile(path);
    });
}

}  // namespace tc
