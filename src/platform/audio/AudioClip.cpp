/*
 * Works out length, sample rate and channel count from the raw bytes of WAV and Ogg files without
 * decoding a sample. LoadFile resolves the path, picks the parser by extension and turns a
 * parser's false into an EngineError. Both parsers step through the file block by block and write
 * into the clip as they go, so a clip may be partly filled when they return false.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/EngineError.h"

namespace tc {
namespace {

// Builds the number byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
// Eight 0xFF bytes come out as -1, the granule value that ReadOgg passes over.
std::int64_t I64(const std::uint8_t* p) {
    return static_cast<std::int64_t>(std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32));
}
// Reads as many bytes as the tag has without a bound of its own; callers first make sure that they
// are there.
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, std::strlen(tag)) == 0; }

}  // namespace

std::string AudioClip::name() const { return std::filesystem::path(path).stem().string(); }

bool AudioClip::ReadWav(const std::vector<std::uint8_t>& b, AudioClip& out) {
    if (b.size() < 12 || !Tag(b.data(), "RIFF") || !Tag(b.data() + 8, "WAVE")) return false;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint8_t* chunk = b.data() + at;
        size_t size = U32(chunk + 4);
        size_t body = at + 8;
        if (Tag(chunk, "fmt ")) {
            // The fields read below lie in the first 16 bytes of the body. Their offsets count
            // from the chunk's start, so 10, 12 and 16 are body offsets 2, 4 and 8.
            if (size < 16 || body + 16 > b.size()) return false;
            out.channels = static_cast<int>(U16(chunk + 10));
            out.frequency = static_cast<int>(U32(chunk + 12));
            byteRate = U32(chunk + 16);
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // The byte rate turns the data size into seconds, so the format chunk has to come
            // before the data and must not give zero.
            if (!haveFormat || byteRate == 0) return false;
            // Streamed writers leave the size open (0xFFFFFFFF): count what is there.
            size_t present = std::min(size, b.size() - body);
            // For example, 176400 bytes at 88200 bytes per second are 2 seconds.
            out.length = static_cast<float>(static_cast<double>(present) / byteRate);
            return true;
        }
        // A chunk of size 5 takes 6 bytes: the low bit of the size adds the pad byte. Without it
        // the next header would be read one byte early.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // The chunks ran out before any data chunk, so there is no length to give.
    return false;
}

bool AudioClip::ReadOgg(const std::vector<std::uint8_t>& b, AudioClip& out) {
    // Pages: "OggS", version, flags, granule (int64), serial, sequence, CRC, segment
    // count, segment sizes, body. The last granule of the first stream is its length
    // in samples (48 kHz for Opus, less the pre-skip).
    constexpr size_t kHeader = 27;
    // Empty until the first stream's opening page is found; from then on pages with another serial
    // do not count.
    std::optional<std::uint32_t> serial;
    std::int64_t lastGranule = -1, preSkip = 0;
    double granuleRate = 0;
    for (size_t at = 0; at + kHeader <= b.size();) {
        const std::uint8_t* page = b.data() + at;
        if (!Tag(page, "OggS")) {
            ++at;  // resynchronise on the next capture pattern
            continue;
        }
        size_t segments = page[26];
        if (at + kHeader + segments > b.size()) break;
        // The body's size is the sum of the segment sizes: 255, 255 and 10 make 520 bytes.
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) bodySize += page[kHeader + i];
        const std::uint8_t* body = page + kHeader + segments;
        size_t bodyAt = at + kHeader + segments;
        if (bodyAt + bodySize > b.size()) break;  // truncated last page
        std::uint32_t pageSerial = U32(page + 14);
        std::int64_t granule = I64(page + 6);
        if (!serial && (page[5] & 0x02)) {  // first page of the first stream: its identification header
            serial = pageSerial;
            if (bodySize >= 16 && body[0] == 1 && Tag(body + 1, "vorbis")) {
                out.channels = body[11];
                out.frequency = static_cast<int>(U32(body + 12));
                granuleRate = out.frequency;
            } else if (bodySize >= 19 && Tag(body, "OpusHead")) {
                out.channels = body[9];
                preSkip = U16(body + 10);
                // This is the input rate noted in the header. The length below does not use it,
                // because Opus granules count at 48 kHz whatever the input was.
                out.frequency = static_cast<int>(U32(body + 12));
                granuleRate = 48000;
            } else {
                return false;
            }
        } else if (serial && pageSerial == *serial && granule >= 0) {
            // Pages with granule -1, on which no packet ends, never get here, so they cannot
            // overwrite the last real position.
            lastGranule = granule;
        }
        at = bodyAt + bodySize;
    }
    // A Vorbis header with rate 0 ends here, before the division.
    if (!serial || granuleRate <= 0) return false;
    // With an Opus pre-skip of 312, a last granule of 96312 gives 96000 / 48000 = 2 seconds. If no
    // page had a granule, the -1 is raised to a length of 0.
    out.length = static_cast<float>(std::max<std::int64_t>(0, lastGranule - preSkip) / granuleRate);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& resourcePath) {
    std::filesystem::path file = Assets::Resolve(resourcePath);
    std::string ext = file.extension().string();
    // The comparison is case-sensitive, so ".WAV" is refused. It comes before the file is opened,
    // so a wrong extension throws even when the file does not exist.
    if (ext != ".wav" && ext != ".ogg")
        throw EngineError("audio clip '" + resourcePath + "': only .wav and .ogg files are supported");
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = std::make_shared<AudioClip>();
    if (!(ext == ".wav" ? ReadWav(bytes, *clip) : ReadOgg(bytes, *clip)))
        throw EngineError("audio clip '" + resourcePath + "' is not a readable " + ext.substr(1) + " file");
    return clip;
}

}  // namespace tc
