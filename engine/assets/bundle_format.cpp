/*
 * Writes and reads the bundle container. A 16-byte header holds the magic, the version and the two
 * counts; the entries follow, then the scene paths. Strings carry a 32-bit length prefix, and
 * integers are little-endian on any host. Writer and reader spell out the same field order
 * separately, so a layout change must be made in both. The reader treats its input as unreliable:
 * it checks each length, count and kind before using it.
 */
#include "engine/assets/bundle_format.h"

#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// Lowest byte first: 258 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutString(std::string& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// A cursor that never reads past the end; every getter fails instead.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
    [[nodiscard]] std::size_t Position() const { return pos_; }
    bool U8(std::uint8_t& v) {
        if (Remaining() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Remaining() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    // The length is compared with what remains after the prefix, rather than added to the
    // position, so a huge value cannot wrap around. On failure the cursor may already be past the
    // prefix, so callers stop reading.
    bool String(std::string& s) {
        std::uint32_t len = 0;
        if (!U32(len) || len > Remaining()) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
        pos_ += len;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string WriteBundle(const BundleContents& contents) {
    std::string out(kBundleMagic, 4);
    PutU32(out, kBundleVersion);
    PutU32(out, static_cast<std::uint32_t>(contents.entries.size()));
    PutU32(out, static_cast<std::uint32_t>(contents.scenePaths.size()));
    for (const BundleEntry& e : contents.entries) {
        out.push_back(static_cast<char>(e.kind));
        PutString(out, e.name);
        PutString(out, e.data);
    }
    for (const std::string& path : contents.scenePaths) PutString(out, path);
    return out;
}

// Refuses the whole container at the first problem instead of returning part of it. error is
// written only on failure.
std::optional<BundleContents> ReadBundle(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 16 || std::memcmp(bytes.data(), kBundleMagic, 4) != 0) {
        error = "not a bundle (no BWAB header)";
        return std::nullopt;
    }
    Cursor in(bytes.subspan(4));
    std::uint32_t version = 0, entryCount = 0, sceneCount = 0;
    // The results can be ignored: the 16-byte minimum above covers the magic and these three
    // 4-byte fields.
    in.U32(version);
    in.U32(entryCount);
    in.U32(sceneCount);
    if (version != kBundleVersion) {
        error = fmt::format("bundle version {} is not {}", version, kBundleVersion);
        return std::nullopt;
    }
    // Each entry takes at least 9 bytes and each scene path 4: a count larger than that is a lie, caught
    // before anything is reserved.
    if (entryCount > in.Remaining() / 9 || sceneCount > in.Remaining() / 4) {
        // A 100-byte file has 84 bytes after the header, so 10 entries (at least 90 bytes) or 22
        // scene paths (at least 88) end up here.
        error = fmt::format("counts ({} entries, {} scenes) exceed the file", entryCount, sceneCount);
        return std::nullopt;
    }
    BundleContents out;
    out.entries.reserve(entryCount);
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        BundleEntry e;
        std::uint8_t kind = 0;
        if (!in.U8(kind) || !in.String(e.name) || !in.String(e.data)) {
            // The cursor starts after the 4-byte magic, so adding 4 gives an offset in the file.
            // If the first entry's name length is too large, the kind is byte 16, the length takes
            // bytes 17 to 20, and the message says 21.
            error = fmt::format("entry {} is truncated at byte {}", i, in.Position() + 4);
            return std::nullopt;
        }
        // Must come before the cast, since code that switches on the kind counts on one of the
        // listed values.
        if (!IsValidAssetKind(kind)) {
            error = fmt::format("entry {} ('{}') has unknown kind {}", i, e.name, kind);
            return std::nullopt;
        }
        e.kind = static_cast<AssetKind>(kind);
        out.entries.push_back(std::move(e));
    }
    out.scenePaths.reserve(sceneCount);
    for (std::uint32_t i = 0; i < sceneCount; ++i) {
        std::string path;
        if (!in.String(path)) {
            error = fmt::format("scene path {} is truncated", i);
            return std::nullopt;
        }
        bool named = false;
        // Scene paths can be checked here because all entries precede them in the file. The
        // comparison is exact, case included.
        for (const BundleEntry& e : out.entries)
            named = named || (e.kind == AssetKind::Scene && e.name == path);
        if (!named) {
            error = fmt::format("scene path '{}' names no scene entry", path);
            return std::nullopt;
        }
        out.scenePaths.push_back(std::move(path));
    }
    // The declared counts must use up the input exactly; leftover bytes mean that the counts and
    // the content disagree.
    if (in.Remaining() != 0) {
        error = fmt::format("{} stray bytes after the last scene path", in.Remaining());
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
