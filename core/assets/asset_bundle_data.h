// core/assets/asset_bundle_data.h: one bundle's record in dep.all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Stored in dep.all, never interpreted at run time.
enum class AssetBundleExportType : std::int32_t { Asset = 1, Root = 2, RootAsset = 3, Standalone = 4 };

struct AssetBundleData {
    std::string shortName;  // the lower-case asset path
    std::string fullName;   // the bundle's file name: "<sha1>.drumlet"
    std::string hash;       // stored, unused
    std::string debugName;  // stored, unused
    AssetBundleExportType compositeType = AssetBundleExportType::Asset;
    std::vector<std::string> dependencies;  // full names
    bool isAnalyzed = false;                // set by AssetBundleDataReader::Analyze
    std::vector<const AssetBundleData*> dependList;
};

}  // namespace game
