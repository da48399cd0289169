/*
 * Parses dep.all into records held by full name, with a second map from short name to full name.
 * Create looks at the first four bytes, makes the text or the binary reader and calls its Read,
 * which walks the input through LineReader or ByteReader and hands each finished record to Store.
 * Both forms share the two maps and the lookups. Analyze is a separate step to run after reading:
 * until then dependList is empty and only the dependency names are filled.
 */
#include "core/assets/asset_bundle_data_reader.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace game {
namespace {

// Lines split at "\n", "\r\n" or a lone "\r", as a text reader of any platform writes them.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // Returns a view into the text, so the text must outlive it. An empty line is an empty view,
    // while the end of input is nullopt; a final newline adds no extra line. For example,
    // "a\r\n\nb" gives "a", "", "b" and then nullopt.
    std::optional<std::string_view> Next() {
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
        std::string_view line = text_.substr(start, pos_ - start);
        if (pos_ < text_.size()) {
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        ++lineNumber_;
        return line;
    }
    [[nodiscard]] std::size_t Remaining() const { return text_.size() - pos_; }
    [[nodiscard]] int LineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

// The whole view must be a number: "12x" stops at the x, so p is not end and the result is
// nullopt. Empty text, a leading space or plus sign, and values outside int fail too.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Little-endian reads that fail instead of running past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
    [[nodiscard]] std::size_t Position() const { return pos_; }
    [[nodiscard]] bool AtEnd() const { return pos_ == bytes_.size(); }
    // On failure neither v nor the position changes. The bytes are joined in an unsigned value,
    // lowest first, and then copied bit for bit into the signed one: 2C 01 00 00 gives 0x12C,
    // which is 300.
    bool Int32(std::int32_t& v) {
        if (Remaining() < 4) return false;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        std::memcpy(&v, &u, 4);
        pos_ += 4;
        return true;
    }
    // Length as 7-bit groups, low group first (at most 5 groups, a non-negative int32), then the bytes.
    bool String(std::string& s) {
        std::uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // A sixth group would need shift 35, so it is refused here, as is input that ends
            // inside the length. The bytes AC 02 give 0x2C | (2 << 7) = 44 + 256 = 300.
            if (shift > 28 || Remaining() < 1) return false;
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            len |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (len > 0x7FFFFFFFu || len > Remaining()) return false;
        s.assign(bytes_.substr(pos_, len));
        pos_ += len;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<AssetBundleDataReader> AssetBundleDataReader::Create(std::string_view bytes) {
    // The size test comes first because bytes[3] is read below. A bare four-byte header holds no
    // record and counts as no data.
    if (bytes.size() <= 4 || bytes.substr(0, 3) != "ABD") {
        engine::Log::Warn("assets: dep.all is not dependency data ({} bytes); no bundle can be found",
                          bytes.size());
        return std::make_unique<AssetBundleDataReader>();
    }
    std::unique_ptr<AssetBundleDataReader> reader;
    if (bytes[3] == 'T') {
        reader = std::make_unique<AssetBundleDataReader>();
    } else {
        // Every fourth byte other than 'T' lands here; the binary Read checks the full header
        // itself and leaves the maps empty unless it is "ABDB".
        reader = std::make_unique<AssetBundleDataBinaryReader>();
    }
    reader->Read(bytes);
    return reader;
}

void AssetBundleDataReader::Read(std::string_view bytes) {
    LineReader lines(bytes);
    // The header is read as a whole line, so "ABDT\n" works as well as "ABDT\r\n" and never eats a character
    // of the first record.
    const std::optional<std::string_view> header = lines.Next();
    if (!header || *header != "ABDT") {
        engine::Log::Warn("assets: dep.all text header is not \"ABDT\"; no records read");
        return;
    }
    int record = 0;
    auto bad = [&](std::string_view what) {
        engine::Log::Warn("assets: dep.all record {} (line {}): {}; reading stops", record,
                          lines.LineNumber(), what);
    };
    for (;; ++record) {
        const std::optional<std::string_view> debugName = lines.Next();
        // A missing or empty debug name is the normal end of the data, so it returns without a
        // warning.
        if (!debugName || debugName->empty()) return;
        AssetBundleData data;
        data.debugName = std::string(*debugName);
        // The declarators run left to right, across this line and the next, so their order is the
        // order of lines in the file.
        std::optional<std::string_view> full = lines.Next(), shortName = lines.Next(), hash = lines.Next();
        std::optional<std::string_view> kindLine = lines.Next(), countLine = lines.Next();
        // Checking the last of the five is enough: once Next has returned nullopt it keeps doing
        // so, and a present count means that the four lines before it were present.
        if (!countLine) return bad("truncated");
        const std::optional<int> kind = ParseInt(*kindLine);
        const std::optional<int> count = ParseInt(*countLine);
        if (!kind) return bad("export kind is not a number");
        // Each dependency needs a line of its own, so a count beyond the remaining bytes is a lie.
        if (!count || *count < 0 || static_cast<std::size_t>(*count) > lines.Remaining())
            return bad("dependency count is not a number that fits the file");
        data.fullName = std::string(*full);
        data.shortName = std::string(*shortName);
        data.hash = std::string(*hash);
        data.compositeType = static_cast<AssetBundleExportType>(*kind);
        data.dependencies.reserve(static_cast<std::size_t>(*count));
        for (int i = 0; i < *count; ++i) {
            const std::optional<std::string_view> dep = lines.Next();
            if (!dep) return bad("truncated dependency list");
            data.dependencies.emplace_back(*dep);
        }
        (void)lines.Next();  // the record separator
        // Reached only with a complete dependency list, so a record cut short is never stored in
        // part.
        Store(std::move(data));
    }
}

void AssetBundleDataBinaryReader::Read(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "ABDB") {
        engine::Log::Warn("assets: dep.all binary header is not \"ABDB\"; no records read");
        return;
    }
    // The reader starts behind the four header bytes, which is why 4 is added to its position
    // wherever a warning reports a byte of the file.
    ByteReader in(bytes.substr(4));
    std::int32_t n = 0;
    // Every string takes at least one byte, so the table cannot hold more strings than bytes remain.
    if (!in.Int32(n) || n < 0 || static_cast<std::size_t>(n) > in.Remaining()) {
        engine::Log::Warn("assets: dep.all string table size {} does not fit the file; no records read", n);
        return;
    }
    std::vector<std::string> table(static_cast<std::size_t>(n));
    for (std::string& s : table) {
        if (!in.String(s)) {
            engine::Log::Warn("assets: dep.all string table is truncated at byte {}; no records read",
                              in.Position() + 4);
            return;
        }
    }
    // Turns a string-table index into a copy of the name; a negative index or one at or past n is
    // refused before the table is touched.
    auto name = [&](std::int32_t index, std::string& out) {
        if (index < 0 || index >= n) return false;
        out = table[static_cast<std::size_t>(index)];
        return true;
    };
    // There is no record count in this form: records follow one another until the bytes are used
    // up exactly, and leftover bytes are read as another record.
    for (int record = 0; !in.AtEnd(); ++record) {
        const std::size_t at = in.Position() + 4;
        auto bad = [&](std::string_view what) {
            engine::Log::Warn("assets: dep.all record {} (byte {}): {}; reading stops", record, at, what);
        };
        AssetBundleData data;
        std::int32_t fullIndex = 0, kind = 0, count = 0;
        if (!in.String(data.debugName) || !in.Int32(fullIndex)) return bad("truncated");
        if (!name(fullIndex, data.fullName)) return bad("full-name index outside the string table");
        if (!in.String(data.shortName) || !in.String(data.hash) || !in.Int32(kind) || !in.Int32(count))
            return bad("truncated");
        // Each dependency is a four-byte index, so with 10 bytes left at most 10 / 4 = 2 can
        // follow. This bounds the resize below.
        if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 4)
            return bad("dependency count does not fit the file");
        data.compositeType = static_cast<AssetBundleExportType>(kind);
        data.dependencies.resize(static_cast<std::size_t>(count));
        for (std::string& dep : data.dependencies) {
            std::int32_t index = 0;
            // The result needs no check, since the count test above has made sure that four bytes
            // remain for every index.
            in.Int32(index);
            if (!name(index, dep)) return bad("dependency index outside the string table");
        }
        Store(std::move(data));
    }
}

// With two records of short name "a" and full names "x" and "y", both records are kept, but "a"
// goes on leading to "x". A repeated full name replaces the earlier record instead.
void AssetBundleDataReader::Store(AssetBundleData record) {
    shortName2FullName_.try_emplace(record.shortName, record.fullName);
    // The key is copied out first because the record that owns fullName is moved from in the next
    // call.
    std::string key = record.fullName;
    infoMap_.insert_or_assign(std::move(key), std::move(record));
}

const AssetBundleData* AssetBundleDataReader::GetAssetBundleInfo(std::string_view fullName) const {
    if (fullName.empty()) return nullptr;
    auto it = infoMap_.find(std::string(fullName));
    return it == infoMap_.end() ? nullptr : &it->second;
}

const std::string* AssetBundleDataReader::GetFullName(std::string_view shortName) const {
    auto it = shortName2FullName_.find(std::string(shortName));
    return it == shortName2FullName_.end() ? nullptr : &it->second;
}

// Goes through both maps, short name to full name to record, and gives nullptr when either step
// finds nothing.
const AssetBundleData* AssetBundleDataReader::GetAssetBundleInfoByShortName(
    std::string_view shortName) const {
    const std::string* full = GetFullName(shortName);
    return full == nullptr ? nullptr : GetAssetBundleInfo(*full);
}

// dependList holds plain pointers to the values in infoMap_. An unordered_map keeps its elements
// in place when it grows, so they stay valid as long as the reader lives and no record is erased.
void AssetBundleDataReader::Analyze() {
    for (auto& [name, record] : infoMap_) AnalyzeRecord(record);
}

void AssetBundleDataReader::AnalyzeRecord(AssetBundleData& record) {
    if (record.isAnalyzed) return;
    // Set before the recursion so that a cycle ends. With A and B depending on each other, A is
    // marked and goes into B, B finds A marked and stores its address, and then A stores B.
    record.isAnalyzed = true;
    record.dependList.clear();
    for (const std::string& dep : record.dependencies) {
        auto it = infoMap_.find(dep);
        // A name without a record is skipped, so dependList can be shorter than dependencies and
        // its positions need not match.
        if (it == infoMap_.end()) continue;
        AnalyzeRecord(it->second);
        record.dependList.push_back(&it->second);
    }
}

}  // namespace game
