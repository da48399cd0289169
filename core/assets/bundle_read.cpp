#include "core/assets/bundle_read.h"

#include <new>
#include <span>

#include "core/assets/bundle_scrambler.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

namespace game {
namespace {

BundleRead Failed(std::string error) {
    BundleRead read;
    read.file.error = std::move(error);
    return read;
}

// Decodes what the main thread would otherwise decode on first use. A failure leaves the entry undecoded, so
// the main thread decodes it again on use and logs the warning there, in frame order.
std::vector<std::shared_ptr<void>> DecodeEntries(const engine::BundleContents& contents) {
    std::vector<std::shared_ptr<void>> decoded(contents.entries.size());
    for (std::size_t i = 0; i < contents.entries.size(); ++i) {
        const engine::BundleEntry& e = contents.entries[i];
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(e.data.data()),
                                                  e.data.size());
        if (e.kind == engine::AssetKind::Texture) {
            decoded[i] = engine::Texture::TryLoadPng(bytes, e.name);
        } else if (e.kind == engine::AssetKind::AudioClip) {
            decoded[i] =
                std::const_pointer_cast<engine::AudioClip>(engine::TryDecodeAudioClip(e.name, bytes));
        }
    }
    return decoded;
}

}  // namespace

BundleRead ReadDependencyFile(const std::filesystem::path& path) noexcept {
    try {
        BundleRead read;
        read.file = engine::ReadRegularFile(path);
        return read;
    } catch (...) {
        return Failed("out of memory");
    }
}

BundleRead ReadBundleFile(const std::filesystem::path& path) noexcept {
    try {
        BundleRead read;
        read.file = engine::ReadRegularFile(path);
        if (!read.file.ok) return read;
        std::string& bytes = read.file.bytes;
        BundleScrambler::Scramble({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
        read.contents = engine::ReadBundle(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, read.parseError);
        bytes.clear();
        bytes.shrink_to_fit();  // the entries hold their own copies now
        if (read.contents) read.decoded = DecodeEntries(*read.contents);
        return read;
    } catch (const std::bad_alloc&) {
        return Failed("out of memory");
    } catch (...) {
        return Failed("unexpected error while reading");
    }
}

}  // namespace game
