// core/assets/bundle_scrambler.h: the one-byte XOR every bundle file carries; its own inverse.
#pragma once

#include <cstdint>
#include <span>

#ifndef BULWARK_BUNDLE_KEY
#define BULWARK_BUNDLE_KEY 0x5A
#endif

namespace game {

class BundleScrambler {
public:
    static_assert(BULWARK_BUNDLE_KEY >= 0 && BULWARK_BUNDLE_KEY <= 0xFF,
                  "BULWARK_BUNDLE_KEY must be one byte");
    // The build setting BULWARK_BUNDLE_KEY; the bundle builder writes with the same byte.
    static constexpr std::uint8_t Key = static_cast<std::uint8_t>(BULWARK_BUNDLE_KEY);

    // XORs every byte in place with key; running it twice restores the input.
    static void Scramble(std::span<std::uint8_t> bytes, std::uint8_t key = Key) {
        for (std::uint8_t& b : bytes) b ^= key;
    }
};

}  // namespace game
