/*
 * Encodes an audio buffer as a single Ogg Vorbis stream. Samples enter the analysis state in
 * chunks, come out as blocks and then packets, and are gathered into pages that WritePages sends
 * to the file. The three header packets must go in before any audio, and an empty chunk must mark
 * the end so that the last blocks come out. The bytes go to a temporary file that is renamed at
 * the end, so a failed encoding leaves the target as it was.
 */
#include "tools/synth/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace synth {
namespace {

// The encoder's state, released in reverse order of set-up whatever way the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // A refused format returns before these three are set up, and only initialised structures
        // may be cleared.
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// pageout yields a page only once enough data has gathered; flush forces out a partly filled one
// too. A page points into the stream's own memory, so it is written before the next call.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

bool OggFile::Write(const std::string& path, const AudioBuffer& audio, float quality, std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, audio.Channels(), audio.SampleRate(), quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(audio.Channels()) + " channels at " +
                std::to_string(audio.SampleRate()) + " Hz";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "tidysynth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);
    e.dspReady = true;

    const std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + temporary;
        return false;
    }
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    WritePages(e.stream, out, true);  // the headers on pages of their own, as decoders expect

    constexpr std::size_t kChunk = 4096;
    const std::size_t frames = audio.Frames();
    // 10000 frames go in as 4096, 4096, 1808 and then 0; empty audio sends just the 0.
    for (std::size_t at = 0;; at += kChunk) {
        const std::size_t count = at < frames ? std::min(kChunk, frames - at) : 0;  // zero: end of stream
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (int c = 0; c < audio.Channels(); ++c) {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            for (std::size_t i = 0; i < count; ++i) buffer[c][i] = audio.At(at + i, c);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                WritePages(e.stream, out, false);
            }
        }
        // Leaves only after the loop above has drained the blocks that the end mark released.
        if (count == 0) break;
    }
    WritePages(e.stream, out, true);
    // Closing first forces out buffered bytes, so a full disk shows up in the test below.
    out.close();
    if (!out) {
        error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace synth
