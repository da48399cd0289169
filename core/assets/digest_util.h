// core/assets/digest_util.h: SHA-1 digests as lower-case hex, the rule that names bundle files.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace game {

class DigestUtil {
public:
    // SHA-1 of the text's UTF-8 bytes as 40 lower-case hex digits.
    [[nodiscard]] static std::string Hash(std::string_view text);
    [[nodiscard]] static std::string Hash(std::span<const std::uint8_t> bytes);
    // Reads the stream to its end; an unreadable stream hashes what was read before the failure.
    [[nodiscard]] static std::string Hash(std::istream& stream);
    // Two lower-case hex digits per byte; empty input gives "".
    [[nodiscard]] static std::string ToHexString(std::span<const std::uint8_t> bytes);
};

// The bundle file extension and the file of an asset path: Hash(lower(path)) + ".drumlet".
inline constexpr std::string_view kBundleExtension = ".drumlet";
[[nodiscard]] std::string BundleFileName(std::string_view assetPath);
// ASCII lower case (asset paths are ASCII; other bytes pass unchanged).
[[nodiscard]] std::string ToLowerAscii(std::string_view text);

}  // namespace game
