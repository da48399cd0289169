// MP3 through libmpg123's feed interface, so the bytes never touch the file system.
#include <mpg123.h>

#include <memory>
#include <mutex>

#include "engine/audio/detail/decoders.h"

namespace engine::detail {
namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

// The static runs mpg123_init once, even if several threads arrive together, and remembers the
// result, so a failed start is not retried.
bool EnsureLibrary() {
    static const bool ok = [] { return mpg123_init() == MPG123_OK; }();
    return ok;
}

}  // namespace

std::optional<DecodedPcm> DecodeMp3(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!EnsureLibrary()) {
        error = "libmpg123 failed to start";
        return std::nullopt;
    }
    int code = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &code));
    if (!handle) {
        error = mpg123_plain_strerror(code);
        return std::nullopt;
    }
    mpg123_handle* h = handle.get();
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // One output encoding for every rate, so the rest of the engine only ever sees 16-bit samples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The whole input goes in with one feed, so the reads below never have to ask for another
    // piece.
    if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK) {
        error = mpg123_strerror(h);
        return std::nullopt;
    }
    DecodedPcm pcm;
    std::vector<unsigned char> chunk(16384);
    bool sawFormat = false;
    for (;;) {
        std::size_t done = 0;
        code = mpg123_read(h, chunk.data(), chunk.size(), &done);
        // The first read normally reports the format before any samples, which sets the rate and
        // channel count. A later report is accepted when it repeats the same values; 44100 Hz
        // followed by 48000 Hz fails, since a DecodedPcm holds a single rate.
        if (code == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(h, &rate, &channels, &encoding);
            if (sawFormat && (rate != pcm.sampleRate || channels != pcm.channels)) {
                error = "format changes mid-stream";
                return std::nullopt;
            }
            pcm.sampleRate = static_cast<int>(rate);
            pcm.channels = channels;
            sawFormat = true;
        }
        const auto* first = reinterpret_cast<const std::int16_t*>(chunk.data());
        // mpg123 counts in bytes: a full chunk of 16384 adds 8192 samples. This runs before the
        // end check below because the last read can deliver samples along with its end code.
        pcm.samples.insert(pcm.samples.end(), first, first + done / sizeof(std::int16_t));
        if (code == MPG123_NEED_MORE || code == MPG123_DONE) break;  // all bytes were fed up front
        if (code != MPG123_OK && code != MPG123_NEW_FORMAT) {
            error = mpg123_strerror(h);
            return std::nullopt;
        }
    }
    // Input without a single decodable frame leaves the loop through MPG123_NEED_MORE, which is
    // not an error there, so it is caught here.
    if (!sawFormat || pcm.samples.empty() || pcm.sampleRate <= 0 || pcm.channels < 1 || pcm.channels > 2) {
        error = "no MPEG audio frames";
        return std::nullopt;
    }
    // Drops a trailing partial frame: 7 stereo samples become 6, while mono stays as it is.
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % static_cast<std::size_t>(pcm.channels));
    return pcm;
}

}  // namespace engine::detail
