/*
 * Builds small WAV and Ogg files byte by byte and checks the length, rate and channel count that
 * AudioClip reads from them. Put writes numbers and text, Wav and Page assemble them into
 * containers, and the payload is zeros, since only headers and positions matter. The loader test
 * writes such bytes to a temporary folder and reads them back through Assets, once the root is set
 * and the audio types are registered.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/base/EngineError.h"
#include "platform/data/TempDir.h"

namespace tc::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& b, std::uint64_t v, int n) {
    // Low byte first. Past the eighth byte zeros are written, because shifting a 64-bit value by
    // 64 or more is undefined; this lets one call write a 12-byte blank field.
    for (int i = 0; i < n; ++i) b.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
}
void Put(Bytes& b, const char* s) { b.insert(b.end(), s, s + std::char_traits<char>::length(s)); }

// A PCM WAV with an extra chunk of odd size before the data, as editors write.
Bytes Wav(int rate, int channels, int bits, std::uint32_t frames) {
    Bytes b;
    std::uint32_t data = frames * channels * bits / 8;
    Put(b, "RIFF");
    Put(b, 4 + 26 + 8 + 16 + 8 + data, 4);
    Put(b, "WAVE");
    Put(b, "LIST");
    // The size counts the five letters but not the pad byte, so a reader that does not skip the
    // padding looks for "fmt " one byte too early.
    Put(b, 5, 4);
    Put(b, "abcde");
    b.push_back(0);  // pad byte
    Put(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * bits / 8, 4);
    Put(b, channels * bits / 8, 2);
    Put(b, bits, 2);
    Put(b, "data");
    Put(b, data, 4);
    b.resize(b.size() + data);
    return b;
}

void Page(Bytes& b, std::uint8_t flags, std::int64_t granule, std::uint32_t serial, const Bytes& body) {
    Put(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    Put(b, static_cast<std::uint64_t>(granule), 8);
    Put(b, serial, 4);
    Put(b, 0, 4);  // sequence
    Put(b, 0, 4);  // CRC (not checked)
    b.push_back(1);
    // The single segment size must stay below 255, as 255 would mean that the packet goes on in a
    // further segment.
    b.push_back(static_cast<std::uint8_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

Bytes VorbisId(int channels, int rate) {
    Bytes id{1};
    Put(id, "vorbis");
    Put(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    Put(id, rate, 4);
    Put(id, 0, 12);
    id.push_back(0xB8);
    id.push_back(1);
    return id;
}

TEST(AudioClipTest, WavLengthComesFromTheHeader) {
    AudioClip c;
    // 33075 frames at 22050 per second are 1.5 seconds.
    ASSERT_TRUE(AudioClip::ReadWav(Wav(22050, 2, 16, 33075), c));
    EXPECT_FLOAT_EQ(c.length, 1.5f);
    EXPECT_EQ(c.frequency, 22050);
    EXPECT_EQ(c.channels, 2);
}

// Only serial 7 counts: 110250 / 44100 = 2.5 seconds. The pages of serial 9 must change neither
// the length nor the rate and channels, and the page with granule -1 carries no position.
TEST(AudioClipTest, OggLengthIsTheLastGranuleOfTheFirstStream) {
    Bytes b;
    Page(b, 0x02, 0, 7, VorbisId(1, 44100));
    Page(b, 0x00, 0, 7, Bytes(20, 0));          // comment and setup headers
    Page(b, 0x02, 0, 9, VorbisId(2, 8000));     // another stream interleaved
    Page(b, 0x00, 44100, 7, Bytes(30, 0));
    Page(b, 0x00, 999999, 9, Bytes(30, 0));
    Page(b, 0x00, -1, 7, Bytes(30, 0));         // no packet ends here
    Page(b, 0x04, 110250, 7, Bytes(30, 0));
    AudioClip c;
    ASSERT_TRUE(AudioClip::ReadOgg(b, c));
    EXPECT_FLOAT_EQ(c.length, 2.5f);
    EXPECT_EQ(c.frequency, 44100);
    EXPECT_EQ(c.channels, 1);

    Bytes opus;
    Bytes head;
    Put(head, "OpusHead");
    head.push_back(1);
    head.push_back(2);
    Put(head, 312, 2);
    Put(head, 44100, 4);
    Put(head, 0, 3);
    Page(opus, 0x02, 0, 1, head);
    // The end position includes the 312 skipped samples, so (48312 - 312) / 48000 is one second.
    // The 44100 in the header must not be used as the divisor.
    Page(opus, 0x04, 48000 + 312, 1, Bytes(10, 0));
    ASSERT_TRUE(AudioClip::ReadOgg(opus, c));
    EXPECT_FLOAT_EQ(c.length, 1.0f);  // Opus counts 48 kHz samples after the pre-skip
}

TEST(AudioClipTest, LoaderReadsUnderTheRootAndRejectsWhatItCannotRead) {
    Engine engine;  // the resource root and the cache are its own
    TempDir dir;
    std::filesystem::create_directories(dir / "audio");
    Bytes wav = Wav(8000, 1, 8, 4000);
    std::ofstream(dir / "audio/beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::ofstream(dir / "audio/broken.ogg", std::ios::binary) << "not an ogg file";
    Assets::SetRoot(dir.path());
    RegisterAudioTypes();

    auto beep = Assets::Load<AudioClip>("audio/beep.wav");
    EXPECT_FLOAT_EQ(beep->length, 0.5f);
    EXPECT_EQ(beep->path, "audio/beep.wav");
    EXPECT_EQ(beep->name(), "beep");
    // One has the wrong content and the other two were never written; each error must name the
    // path that was asked for.
    for (const char* bad : {"audio/broken.ogg", "audio/missing.wav", "audio/beep.mp3"}) {
        try {
            Assets::Load<AudioClip>(bad);
            ADD_FAILURE() << bad << " loaded";
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tc::test
