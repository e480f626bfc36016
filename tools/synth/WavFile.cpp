/*
 * Converts between float samples and 16-bit little-endian PCM in a RIFF container. Encoding emits
 * a fixed 44-byte header followed by the samples, while decoding walks the chunks until it meets
 * the data chunk, needing a valid fmt chunk before it. The file functions are thin wrappers: Write
 * encodes fully in memory before touching the disk, and Read loads all the bytes before decoding
 * them.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/TextFile.h"

namespace synth {

namespace {

constexpr int kBitsPerSample = 16;
// Encode multiplies by this and Decode divides by it, so a stored 16-bit value from -32767 to
// 32767 keeps its scale in both directions.
constexpr float kFullScale = 32767.0f;

// Lowest byte first whatever the host's byte order, as RIFF requires.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Does no bounds check, so the caller must know that four bytes exist at `at`. Each byte is
// widened to unsigned before the shift, which keeps a top byte of 128 or more out of a signed
// int's sign bit.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

bool HasTag(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioBuffer& audio) {
    const auto channels = static_cast<std::uint16_t>(audio.Channels());
    const auto rate = static_cast<std::uint32_t>(audio.SampleRate());
    const auto blockAlign = static_cast<std::uint16_t>(channels * kBitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(audio.Samples().size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : audio.Samples()) {
        // Clamping comes before scaling so that the result fits in 16 bits: 1.5 is stored as 32767
        // instead of wrapping to a negative value.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

std::optional<AudioBuffer> WavFile::Decode(const std::vector<std::uint8_t>& in, std::string& error) {
    if (in.size() < 12 || !HasTag(in, 0, "RIFF") || !HasTag(in, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    int channels = 0;
    int rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::size_t size = GetU32(in, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= in.size(), so this subtraction can't wrap.
        // Comparing against the bytes left also avoids adding an untrusted size to an offset.
        if (size > in.size() - body) {
            error = "chunk '" +
                    std::string(in.begin() + static_cast<std::ptrdiff_t>(at),
                                in.begin() + static_cast<std::ptrdiff_t>(at + 4)) +
                    "' runs past the end of the file";
            return std::nullopt;
        }
        if (HasTag(in, at, "fmt ")) {
            // The fields read below end at byte 16 of the body. A longer fmt chunk is accepted and
            // its extra bytes are skipped.
            if (size < 16) {
                error = "fmt chunk is too short";
                return std::nullopt;
            }
            const int format = GetU16(in, body);
            channels = GetU16(in, body + 2);
            rate = static_cast<int>(GetU32(in, body + 4));
            const int bits = GetU16(in, body + 14);
            if (format != 1 || bits != kBitsPerSample) {
                error = "only 16-bit integer PCM is supported (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits)";
                return std::nullopt;
            }
            // A stored rate too large for int turns negative in the cast above and is rejected
            // here along with zero.
            if (channels < 1 || channels > 8 || rate <= 0) {
                error = "bad fmt chunk: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (HasTag(in, at, "data")) {
            // The channel count and rate are needed to divide the data into frames, so fmt has to
            // come first.
            if (!haveFormat) {
                error = "data chunk comes before the fmt chunk";
                return std::nullopt;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
            // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames and
            // the last 2 bytes are ignored.
            AudioBuffer audio(channels, size / frameBytes, rate);
            auto& samples = audio.Samples();
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // The cast to int16_t restores the sign, so 0xFFFF reads as -1 and not 65535. The
                // lowest value, -32768, comes out slightly below -1.0, and Encode would clamp it.
                samples[i] = static_cast<float>(static_cast<std::int16_t>(GetU16(in, body + 2 * i))) / kFullScale;
            }
            return audio;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

bool WavFile::Write(const std::string& path, const AudioBuffer& audio, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(audio);
    const std::string temporary = path + ".part";
    {
        // The inner scope closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write '" + temporary + "'";
            return false;
        }
    }
    // If the rename fails the temporary file is removed, and the target path is reported with it.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename '" + temporary + "' to '" + path + "'";
        return false;
    }
    return true;
}

std::optional<AudioBuffer> WavFile::Read(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!engine::TextFile::ReadBytes(path, bytes, error)) return std::nullopt;
    std::optional<AudioBuffer> audio = Decode(bytes, error);
    // Decode knows nothing of the path, so it is put in front here. An error from ReadBytes is
    // passed on as it stands.
    if (!audio) error = path + ": " + error;
    return audio;
}

}  // namespace synth
