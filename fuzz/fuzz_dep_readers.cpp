// Fuzzes dep.all: form detection, both readers and the lookups over whatever they kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/assets/asset_bundle_data_reader.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto reader = game::AssetBundleDataReader::Create(bytes);
    reader->Analyze();
    for (const auto& [fullName, record] : reader->Records()) {
        (void)reader->GetAssetBundleInfo(fullName);
        (void)reader->GetAssetBundleInfoByShortName(record.shortName);
    }
    // The binary reader on text and the text reader on binary must be just as safe.
    game::AssetBundleDataBinaryReader binary;
    binary.Read(bytes);
    game::AssetBundleDataReader text;
    text.Read(bytes);
    return 0;
}
