#pragma once
// A sound file under the resource root (.wav or .ogg), loaded by path through the
// asset cache: Assets::Load<AudioClip>("audio/click.wav"). Loading reads only what
// the engine needs to know (length, rate, channels) from the file itself; decoding
// is the audio device's business, which may keep its decoded form in deviceData.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace tc {

class AudioClip : public Asset {
public:
    float length = 0;  // seconds at pitch 1
    int frequency = 0;  // samples per second
    int channels = 0;
    // Owned by the current audio device (decoded samples); the engine never reads it.
    mutable std::shared_ptr<void> deviceData;

    std::string name() const;  // file name without folder and extension

    // The asset loader: null when the file does not exist; throws EngineError naming
    // the path when it is not a readable WAV or Ogg (Vorbis or Opus) file.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& resourcePath);
    // Parsers of a whole file's bytes; false when the data is not of that format.
    static bool ReadWav(const std::vector<std::uint8_t>& bytes, AudioClip& out);
    static bool ReadOgg(const std::vector<std::uint8_t>& bytes, AudioClip& out);
};

}  // namespace tc
