/*
 * Turns a list of records into the bytes of dep.all, as text lines or as a binary string table
 * followed by records that refer to it by index. The field order and number encoding must stay in
 * step with the two Read methods of the readers, because neither form labels its fields.
 */
#include "core/assets/asset_bundle_data_writer.h"

#include <cstdint>
#include <unordered_map>

namespace game {
namespace {

void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Writes the length in groups of seven bits, low group first, with the high bit set while more
// follow: 300 becomes AC 02. ByteReader::String undoes this.
void PutString(std::string& out, const std::string& s) {
    auto len = static_cast<std::uint32_t>(s.size());
    while (len >= 0x80) {
        out.push_back(static_cast<char>((len & 0x7F) | 0x80));
        len >>= 7;
    }
    out.push_back(static_cast<char>(len));
    out += s;
}

}  // namespace

std::string WriteDependencyText(const std::vector<AssetBundleData>& records) {
    std::string out = "ABDT\r\n";
    for (const AssetBundleData& r : records) {
        out += (r.debugName.empty() ? std::string("-") : r.debugName) + "\r\n";
        out += r.fullName + "\r\n";
        out += r.shortName + "\r\n";
        out += r.hash + "\r\n";
        out += std::to_string(static_cast<int>(r.compositeType)) + "\r\n";
        out += std::to_string(r.dependencies.size()) + "\r\n";
        for (const std::string& dep : r.dependencies) out += dep + "\r\n";
        // The reader drops this line without looking at its text, but it must be there, or the
        // next record's debug name would be dropped in its place.
        out += "<------------->\r\n";
    }
    return out;
}

std::string WriteDependencyBinary(const std::vector<AssetBundleData>& records) {
    std::vector<std::string> table;
    std::unordered_map<std::string, std::int32_t> index;
    // Gives each distinct name the next free index and returns the old index for a repeat. If A
    // depends on B, A gets 0 and B gets 1, and B keeps 1 when its own record comes up.
    auto intern = [&](const std::string& name) {
        auto [it, added] = index.try_emplace(name, static_cast<std::int32_t>(table.size()));
        if (added) table.push_back(name);
        return it->second;
    };
    // The table is written ahead of the records, so all names are gathered in a pass of their own.
    // It also means that index.at below finds every name.
    for (const AssetBundleData& r : records) {
        intern(r.fullName);
        for (const std::string& dep : r.dependencies) intern(dep);
    }
    std::string out = "ABDB";
    PutInt32(out, static_cast<std::int32_t>(table.size()));
    for (const std::string& s : table) PutString(out, s);
    for (const AssetBundleData& r : records) {
        // An empty debug name can stay empty here, since the binary reader stops at the end of the
        // bytes and not at an empty name.
        PutString(out, r.debugName);
        PutInt32(out, index.at(r.fullName));
        PutString(out, r.shortName);
        PutString(out, r.hash);
        PutInt32(out, static_cast<std::int32_t>(r.compositeType));
        PutInt32(out, static_cast<std::int32_t>(r.dependencies.size()));
        for (const std::string& dep : r.dependencies) PutInt32(out, index.at(dep));
    }
    return out;
}

}  // namespace game
