// core/assets/asset_bundle_data_reader.h: reads dep.all (text "ABDT" or binary "ABDB") into bundle records.
// Bad data never crashes and never allocates from a lying count: reading stops at the first bad record, with
// one warning; the records before it stay.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/assets/asset_bundle_data.h"

namespace game {

class AssetBundleDataReader {
public:
    virtual ~AssetBundleDataReader() = default;

    // Picks the form from the first bytes and reads them. Never null: unknown or short data gives an empty
    // reader (logged), so every later load is a logged missing-bundle load instead of a crash.
    [[nodiscard]] static std::unique_ptr<AssetBundleDataReader> Create(std::string_view bytes);

    // Reads the text form; records are added to what is already held.
    virtual void Read(std::string_view bytes);

    // The record of a full name; nullptr when absent or the name is empty.
    [[nodiscard]] const AssetBundleData* GetAssetBundleInfo(std::string_view fullName) const;
    // The full name of a short name (first record wins); nullptr when unknown.
    [[nodiscard]] const std::string* GetFullName(std::string_view shortName) const;
    [[nodiscard]] const AssetBundleData* GetAssetBundleInfoByShortName(std::string_view shortName) const;
    // Resolves every record's dependencies into dependList (cycles are safe: records are marked first).
    void Analyze();
    [[nodiscard]] std::size_t Count() const { return infoMap_.size(); }
    [[nodiscard]] const std::unordered_map<std::string, AssetBundleData>& Records() const { return infoMap_; }

protected:
    // Maps the short name unless already mapped, and stores (or replaces) the record under its full name.
    void Store(AssetBundleData record);

private:
    void AnalyzeRecord(AssetBundleData& record);
    std::unordered_map<std::string, AssetBundleData> infoMap_;         // full name -> record
    std::unordered_map<std::string, std::string> shortName2FullName_;  // short name -> full name
};

class AssetBundleDataBinaryReader final : public AssetBundleDataReader {
public:
    void Read(std::string_view bytes) override;
};

}  // namespace game
