/*
 * Pins down the two transforms that decide how a bundle is stored: its file name, a SHA-1 of the
 * lower-cased path plus an extension, and its bytes, XORed with a one-byte key. Builder and game
 * must agree on both, so the hashes are compared with fixed values from outside the code.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/assets/bundle_scrambler.h"
#include "core/assets/digest_util.h"

namespace game {
namespace {

TEST(DigestUtil, HashesMatchKnownSha1Values) {
    // Expected values from `printf '%s' TEXT | sha1sum`.
    struct Case {
        const char* text;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"assets.pro_ca_ject.gamejson.gun_cs_config.json", "1dce7f61598eb00ba695a71baefaf15d40151c6e"},
        {"assets.pro_ca_ject.prefabs.ui.main.mainview.prefab", "1b7fa16c3641b0423d3c0152cee59c7ffe8640e2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DigestUtil::Hash(std::string_view(c.text)), c.sha1);
        // The stream overload must give the same digest as the one taking a view.
        std::istringstream stream(c.text);
        EXPECT_EQ(DigestUtil::Hash(stream), c.sha1);
    }
}

TEST(DigestUtil, BundleFileNameIgnoresTheCaseOfThePath) {
    const std::string expected = "1dce7f61598eb00ba695a71baefaf15d40151c6e.drumlet";
    EXPECT_EQ(BundleFileName("Assets.Pro_ca_ject.GameJson.Gun_cs_Config.json"), expected);
    EXPECT_EQ(BundleFileName("ASSETS.PRO_CA_JECT.GAMEJSON.GUN_CS_CONFIG.JSON"), expected);
    EXPECT_EQ(BundleFileName("assets.pro_ca_ject.gamejson.gun_cs_config.json"), expected);
}

TEST(DigestUtil, ToHexStringIsLowerCaseTwoDigitsPerByte) {
    // 0x00 and 0x0A need a leading zero, so dropping it would shorten the result.
    const std::vector<std::uint8_t> bytes = {0x00, 0x0A, 0xAB, 0xFF};
    EXPECT_EQ(DigestUtil::ToHexString(bytes), "000aabff");
    EXPECT_EQ(DigestUtil::ToHexString({}), "");
}

TEST(BundleScrambler, ScramblingTwiceRestoresTheBytesAndOnceChangesEveryByte) {
    // Holds each byte value from 0 to 255 once, so the XOR is checked for every possible input.
    std::vector<std::uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const std::vector<std::uint8_t> original = bytes;
    BundleScrambler::Scramble(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], original[i] ^ BundleScrambler::Key);
    BundleScrambler::Scramble(bytes);
    EXPECT_EQ(bytes, original);
    // Ties the key to the macro set by the build, cut down to one byte.
    EXPECT_EQ(BundleScrambler::Key, static_cast<std::uint8_t>(BULWARK_BUNDLE_KEY));
}

}  // namespace
}  // namespace game
