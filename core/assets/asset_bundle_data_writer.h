// core/assets/asset_bundle_data_writer.h: writes dep.all in the forms the readers read (used by the builder).
#pragma once

#include <string>
#include <vector>

#include "core/assets/asset_bundle_data.h"

namespace game {

// "ABDT\r\n", then per record: debug name, full name, short name, hash, kind, count, the dependencies and one
// separator line. A record with an empty debug name would end the file early, so the writer names it "-".
[[nodiscard]] std::string WriteDependencyText(const std::vector<AssetBundleData>& records);
// "ABDB", the string table of every full name (records' and dependencies'), then the records.
[[nodiscard]] std::string WriteDependencyBinary(const std::vector<AssetBundleData>& records);

}  // namespace game
