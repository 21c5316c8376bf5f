#include "platform/backend/sdl/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"

namespace tc {

struct SdlMixerDevice::Impl {
    std::map<std::string, Mix_Chunk*> chunks;  // by clip path; freed on close
    std::map<int, int> voices;                 // engine channel -> mixer channel
    bool allPaused = false;

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.path);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        try {
            c = Mix_LoadWAV(Assets::Resolve(clip.path).string().c_str());
        } catch (const std::exception& e) {
            Log::Warning(std::string("audio: ") + e.what());
        }
        if (!c) Log::Warning("audio: cannot decode '" + clip.path + "': " + Mix_GetError());
        chunks[clip.path] = c;  // remembered even when null: warn once
        return c;
    }
    int MixerChannel(int channel) {
        auto it = voices.find(channel);
        if (it == voices.end()) return -1;
        // The mixer reuses channels: ours only while it still plays our chunk.
        if (!Mix_Playing(it->second) && !Mix_Paused(it->second)) {
            voices.erase(it);
            return -1;
        }
        return it->second;
    }
};

SdlMixerDevice::SdlMixerDevice() : impl_(std::make_unique<Impl>()) {}

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints each failed step of opening a missing card on standard error, a dozen
// lines before SDL gives up; SDL's own error says it once. ALSA is loaded here first
// (SDL loads the same library later) to take its messages, and stays loaded.
void QuietAlsa() {
#ifdef __linux__
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(IgnoreAlsaMessage);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& [p, c] : impl_->chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static int MixVolume(float v) { return static_cast<int>(v < 0 ? 0 : v > 1 ? MIX_MAX_VOLUME : v * MIX_MAX_VOLUME + 0.5f); }

void SdlMixerDevice::Play(const AudioClip& clip, float volume, bool loop, int channel) {
    Mix_Chunk* c = impl_->ChunkFor(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy: the sound is dropped
    Mix_Volume(ch, MixVolume(volume));
    impl_->voices[channel] = ch;
    if (impl_->allPaused) Mix_Pause(ch);
}

void SdlMixerDevice::Stop(int channel) {
    int ch = impl_->MixerChannel(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
    impl_->voices.erase(channel);
}

void SdlMixerDevice::SetVolume(int channel, float volume) {
    int ch = impl_->MixerChannel(channel);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerDevice::Pause(int channel, bool paused) {
    int ch = impl_->MixerChannel(channel);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else if (!impl_->allPaused)
        Mix_Resume(ch);
}

void SdlMixerDevice::PauseAll(bool paused) {
    impl_->allPaused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace tc
