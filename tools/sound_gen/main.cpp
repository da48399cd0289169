// sound_gen: writes every game sound into a folder (content/Sound by default) as WAV or MP3.
//   sound_gen [--out DIR] [--only NAME] [--list]
#include <sndfile.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sound_gen/recipes.h"

namespace {

using sound_gen::Container;
using sound_gen::Kind;
using sound_gen::Recipe;

// Returns false if the file can't be opened or takes fewer frames than given. pcm holds mono
// samples, which the library converts from float to the chosen format.
bool Write(const std::filesystem::path& path, const Recipe& r, const sound_gen::Buffer& pcm) {
    SF_INFO info{};
    info.samplerate = sound_gen::kRate;
    info.channels = 1;
    info.format = r.container == Container::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                                : (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "sound_gen: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    if (r.container == Container::Mp3) {
        // Variable bit rate; music is long, so it gets the stronger compression.
        int mode = SF_BITRATE_MODE_VARIABLE;
        // Encoder settings have to reach the library before the first samples are written.
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        double level = r.kind == Kind::Music ? 0.8 : 0.5;
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    const sf_count_t frames = static_cast<sf_count_t>(pcm.size());
    // With one channel a frame is one sample, so the buffer size is also the frame count.
    const bool ok = sf_writef_float(file, pcm.data(), frames) == frames;
    sf_close(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips."};
    std::string out = std::string(BULWARK_SOURCE_DIR) + "/content/Sound";
    std::string only;
    bool list = false;
    app.add_option("--out", out, "folder to write the clips into");
    app.add_option("--only", only, "write just this clip");
    app.add_flag("--list", list, "print the clip file names and stop");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // The error code stops this from throwing; if the folder is missing afterwards, sf_open fails
    // in Write and the tool exits with 1.
    std::filesystem::create_directories(out, ec);
    int written = 0;
    for (const Recipe& r : sound_gen::AllRecipes()) {
        const std::string file = std::string(r.name) + (r.container == Container::Wav ? ".wav" : ".mp3");
        if (list) {
            std::printf("%s\n", file.c_str());
            continue;
        }
        // The match is on the clip name without its extension, so battle_sound_Rp_galil picks two
        // recipes, the WAV and the MP3.
        if (!only.empty() && only != r.name) continue;
        // A fresh generator seeded from the file name gives a clip the same samples whether it is
        // made alone or with the rest, and adding a recipe doesn't disturb the others. The
        // extension is part of the seed, so a WAV and an MP3 of one name start from different
        // noise.
        sound_gen::Noise noise(sound_gen::SeedOf(file));
        const sound_gen::Buffer pcm = r.make(noise);
        if (!Write(std::filesystem::path(out) / file, r, pcm)) return 1;
        ++written;
    }
    if (!list) std::printf("sound_gen: wrote %d clips to %s\n", written, out.c_str());
    return 0;
}
