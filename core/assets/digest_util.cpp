/*
 * Hashes text, byte spans and streams with SHA-1 through OpenSSL's EVP calls and derives bundle
 * file names from the result. The span and stream overloads create a context, initialise it, feed
 * it and pass it to Finish(), which closes the digest and prints it as hex; the text overload
 * forwards to the span one. BundleFileName() lower-cases first, so paths differing only in ASCII
 * case name the same file.
 */
#include "core/assets/digest_util.h"

#include <array>
#include <memory>

#include <openssl/evp.h>

namespace game {
namespace {

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

std::string Finish(EVP_MD_CTX* ctx) {
    // Sized for the largest digest OpenSSL can produce; len reports the bytes really written, 20
    // for SHA-1, and only those are printed.
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, digest.data(), &len);
    return DigestUtil::ToHexString({digest.data(), len});
}

}  // namespace

std::string DigestUtil::Hash(std::string_view text) {
    return Hash(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string DigestUtil::Hash(std::span<const std::uint8_t> bytes) {
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr);
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return Finish(ctx.get());
}

std::string DigestUtil::Hash(std::istream& stream) {
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr);
    std::array<char, 8192> buffer{};
    while (stream) {
        stream.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail bit, yet its bytes still count. A
        // 10,000-byte stream feeds 8192 and then 1808 bytes before the loop ends.
        const std::streamsize got = stream.gcount();
        if (got > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(got));
    }
    return Finish(ctx.get());
}

std::string DigestUtil::ToHexString(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0xAF gives 'a' and then 'f'.
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string BundleFileName(std::string_view assetPath) {
    return DigestUtil::Hash(ToLowerAscii(assetPath)) + std::string(kBundleExtension);
}

}  // namespace game
