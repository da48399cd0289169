/*
 * Checks how the bundle dependency table is read from its two forms, text and binary, and what
 * survives when the bytes are damaged. Shared behaviour is tested by writing records with the
 * matching writer and reading them back, once per form. Layout and damage tests build the bytes by
 * hand instead, so they pin the format independently of the writers. The common rule is that
 * reading stops at the first bad record, keeps the records before it and logs the reason, while
 * Create still returns a reader. The last test covers the separate Analyze step, which turns
 * dependency names into pointers between records.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/assets/asset_bundle_data_reader.h"
#include "core/assets/asset_bundle_data_writer.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Fills the fields most tests don't care about with fixed values. The debug name must not be empty
// in text form, because an empty line in its place ends the file.
AssetBundleData Record(std::string shortName, std::string fullName, std::vector<std::string> deps = {},
                       std::string debug = "dbg") {
    AssetBundleData r;
    r.shortName = std::move(shortName);
    r.fullName = std::move(fullName);
    r.hash = "h";
    r.debugName = std::move(debug);
    r.compositeType = AssetBundleExportType::Standalone;
    r.dependencies = std::move(deps);
    return r;
}

// The flag is the test parameter: false writes text and true writes binary.
std::string Write(bool binary, const std::vector<AssetBundleData>& records) {
    return binary ? WriteDependencyBinary(records) : WriteDependencyText(records);
}

// Every behaviour that both forms share runs once per form.
class BothForms : public ::testing::TestWithParam<bool> {};

TEST_P(BothForms, RoundTripsRecordsWithTheirDependencies) {
    const std::vector<AssetBundleData> records = {
        Record("a.prefab", "aaa.drumlet", {"bbb.drumlet", "ccc.drumlet"}), Record("b.prefab", "bbb.drumlet"),
        Record("c.json", "ccc.drumlet")};
    auto reader = AssetBundleDataReader::Create(Write(GetParam(), records));
    ASSERT_EQ(reader->Count(), 3u);
    const AssetBundleData* a = reader->GetAssetBundleInfo("aaa.drumlet");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shortName, "a.prefab");
    EXPECT_EQ(a->hash, "h");
    EXPECT_EQ(a->debugName, "dbg");
    EXPECT_EQ(a->compositeType, AssetBundleExportType::Standalone);
    // The vectors are compared whole, so the order of dependencies has to survive the round trip
    // as well.
    EXPECT_EQ(a->dependencies, (std::vector<std::string>{"bbb.drumlet", "ccc.drumlet"}));
    // Comparing pointers shows that both lookups lead to the same stored record, not to two
    // copies.
    EXPECT_EQ(reader->GetAssetBundleInfoByShortName("c.json"), reader->GetAssetBundleInfo("ccc.drumlet"));
    EXPECT_EQ(reader->GetAssetBundleInfo(""), nullptr);
    EXPECT_EQ(reader->GetFullName("missing"), nullptr);
}

TEST_P(BothForms, FirstShortNameWinsAndLaterFullNameReplaces) {
    const std::vector<AssetBundleData> records = {
        Record("same", "first.drumlet"), Record("same", "second.drumlet"),
        Record("x", "dup.drumlet", {}, "old"), Record("y", "dup.drumlet", {}, "new")};
    auto reader = AssetBundleDataReader::Create(Write(GetParam(), records));
    ASSERT_NE(reader->GetFullName("same"), nullptr);
    EXPECT_EQ(*reader->GetFullName("same"), "first.drumlet");
    ASSERT_NE(reader->GetAssetBundleInfo("dup.drumlet"), nullptr);
    EXPECT_EQ(reader->GetAssetBundleInfo("dup.drumlet")->debugName, "new");
    EXPECT_EQ(reader->Count(), 3u);
}

TEST_P(BothForms, EmptyTableGivesAnEmptyReader) {
    // This table has a valid header and no records, unlike the unrecognised input tested further
    // down, which also gives a count of zero.
    auto reader = AssetBundleDataReader::Create(Write(GetParam(), {}));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DepAll, BothForms, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

// A text record is debug name, full name, short name, hash, type, dependency count, the
// dependencies and one separator line. With a count of 0 the separator follows at once; if it were
// not consumed, it would be taken for the next record's debug name and shift every later field.
TEST(AssetBundleDataReader, TextRecordWithoutDependenciesStillHasItsSeparatorLine) {
    const std::string text =
        "ABDT\r\n"
        "dbg1\r\nf1.drumlet\r\ns1\r\nh1\r\n2\r\n0\r\n<sep>\r\n"
        "dbg2\r\nf2.drumlet\r\ns2\r\nh2\r\n1\r\n1\r\nf1.drumlet\r\n<sep>\r\n";
    auto reader = AssetBundleDataReader::Create(text);
    ASSERT_EQ(reader->Count(), 2u);
    EXPECT_TRUE(reader->GetAssetBundleInfo("f1.drumlet")->dependencies.empty());
    EXPECT_EQ(reader->GetAssetBundleInfo("f2.drumlet")->shortName, "s2");
    EXPECT_EQ(reader->GetAssetBundleInfo("f2.drumlet")->dependencies, std::vector<std::string>{"f1.drumlet"});
}

TEST(AssetBundleDataReader, TextHeaderWithLfAloneKeepsTheFirstRecordWhole) {
    // The header line is 5 bytes with LF and 6 with CRLF. Skipping a fixed 6 bytes would eat the
    // first letter and leave "bg" as the debug name.
    auto reader = AssetBundleDataReader::Create("ABDT\ndbg\nf.drumlet\ns\nh\n1\n0\n-\n");
    ASSERT_EQ(reader->Count(), 1u);
    EXPECT_EQ(reader->GetAssetBundleInfo("f.drumlet")->debugName, "dbg");
}

// The blank line stands where the next debug name would be, so "more" after it is never read as a
// record.
TEST(AssetBundleDataReader, EmptyDebugNameLineEndsTheTextFile) {
    auto reader =
        AssetBundleDataReader::Create("ABDT\r\ndbg\r\nf.drumlet\r\ns\r\nh\r\n1\r\n0\r\n-\r\n\r\nmore\r\n");
    EXPECT_EQ(reader->Count(), 1u);
}

TEST(AssetBundleDataReader, FormDetectionFallsBackToAnEmptyReader) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // "ABDT" has the right magic but nothing after it. In the last case the second "ABDB" is read
    // as a little-endian string count of more than a billion, with no bytes left to hold the
    // strings.
    const Case cases[] = {
        {"empty", ""},
        {"four bytes", "ABDT"},
        {"not ABD", "XYZT\r\nmore"},
        {"ABD with an unknown form", "ABDX1234"},
        {"binary magic but text", "ABDBABDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto reader = AssetBundleDataReader::Create(c.bytes);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Count(), 0u);
        EXPECT_FALSE(log.Lines().empty());
    }
}

// Writes the lowest byte first, so 1 becomes 01 00 00 00. Converting to unsigned before the shift
// makes -1 come out as four FF bytes.
std::string Int32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}
// Writes the length as a single byte, which is valid only below 128: from there on the top bit
// marks a further length byte.
std::string Str(const std::string& s) {
    return std::string(1, static_cast<char>(s.size())) + s;
}

// A binary file with one good record, then `tail`: the good record must survive whatever follows.
std::string BinaryWithTail(const std::string& tail) {
    // The table holds two strings, a.drumlet at index 0 and b.drumlet at index 1. The record then
    // gives debug name, full-name index 0, short name, hash, type 1, one dependency and its index
    // 1, so a.drumlet depends on b.drumlet.
    return "ABDB" + Int32(2) + Str("a.drumlet") + Str("b.drumlet") + Str("dbg") + Int32(0) + Str("a") +
           Str("h") + Int32(1) + Int32(1) + Int32(1) + tail;
}

TEST(AssetBundleDataReader, BinaryStopsAtTheFirstBadRecordAndKeepsTheGoodOnes) {
    struct Case {
        const char* name;
        std::string tail;
    };
    // With two strings in the table only indexes 0 and 1 are valid, so 7, -1 and 9 must be
    // refused. 0x7F announces 127 characters where 3 follow. Six FF bytes all say that another
    // byte comes. FF FF FF FF 0F does end, but decodes to 0xFFFFFFFF, which is more than an int32
    // can hold.
    const Case cases[] = {
        {"truncated record", Str("dbg") + "\x01"},
        {"full-name index past the table", Str("dbg") + Int32(7) + Str("b") + Str("h") + Int32(1) + Int32(0)},
        {"negative full-name index", Str("dbg") + Int32(-1) + Str("b") + Str("h") + Int32(1) + Int32(0)},
        {"dependency index past the table",
         Str("dbg") + Int32(1) + Str("b") + Str("h") + Int32(1) + Int32(1) + Int32(9)},
        {"huge dependency count", Str("dbg") + Int32(1) + Str("b") + Str("h") + Int32(1) + Int32(0x7FFFFFFF)},
        {"negative dependency count", Str("dbg") + Int32(1) + Str("b") + Str("h") + Int32(1) + Int32(-3)},
        {"string length past the end", std::string("\x7F") + "abc"},
        {"varint that never ends", std::string(6, '\xFF')},
        {"varint over int32", std::string("\xFF\xFF\xFF\xFF\x0F", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto reader = AssetBundleDataReader::Create(BinaryWithTail(c.tail));
        EXPECT_EQ(reader->Count(), 1u);
        ASSERT_NE(reader->GetAssetBundleInfo("a.drumlet"), nullptr);
        EXPECT_EQ(reader->GetAssetBundleInfo("a.drumlet")->dependencies,
                  std::vector<std::string>{"b.drumlet"});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "reading stops"));
    }
}

TEST(AssetBundleDataReader, BinaryStringTableLargerThanTheFileReadsNothing) {
    engine::LogCapture log;
    // The count claims 0x40000000 strings, about a billion, while three bytes follow it. Without a
    // string table no record can be resolved, so nothing is kept.
    auto reader = AssetBundleDataReader::Create("ABDB" + Int32(0x40000000) + "abc");
    EXPECT_EQ(reader->Count(), 0u);
    EXPECT_TRUE(log.Contains("string table"));
}

TEST(AssetBundleDataReader, BinaryLongStringsUseMultiByteLengths) {
    // 300 is 2 * 128 + 44, so its length takes two bytes: AC (44 with the continuation bit) and
    // then 02.
    const std::string longName(300, 'x');
    auto reader =
        AssetBundleDataReader::Create(WriteDependencyBinary({Record(longName, longName + ".drumlet")}));
    ASSERT_NE(reader->GetAssetBundleInfoByShortName(longName), nullptr);
}

TEST(AssetBundleDataReader, TextStopsAtTheFirstBadRecordAndKeepsTheGoodOnes) {
    const std::string good = "ABDT\r\ndbg\r\ng.drumlet\r\ng\r\nh\r\n1\r\n0\r\n-\r\n";
    struct Case {
        const char* name;
        std::string tail;
    };
    // Each tail starts like a proper record and fails at a later field. A count of 2000000000
    // cannot fit in the lines left, and a count of 3 followed by one name runs out of input.
    const Case cases[] = {
        {"truncated record", "dbg\r\nx.drumlet\r\nx\r\n"},
        {"non-numeric kind", "dbg\r\nx.drumlet\r\nx\r\nh\r\none\r\n0\r\n-\r\n"},
        {"non-numeric count", "dbg\r\nx.drumlet\r\nx\r\nh\r\n1\r\nmany\r\n-\r\n"},
        {"negative count", "dbg\r\nx.drumlet\r\nx\r\nh\r\n1\r\n-2\r\n-\r\n"},
        {"count beyond the file", "dbg\r\nx.drumlet\r\nx\r\nh\r\n1\r\n2000000000\r\na\r\n"},
        {"truncated dependency list", "dbg\r\nx.drumlet\r\nx\r\nh\r\n1\r\n3\r\na\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto reader = AssetBundleDataReader::Create(good + c.tail);
        EXPECT_EQ(reader->Count(), 1u);
        EXPECT_NE(reader->GetAssetBundleInfo("g.drumlet"), nullptr);
        // The warning sets a damaged table apart from one that simply ends after a single record.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "reading stops"));
    }
}

// a.d and b.d depend on each other, so following dependencies without marking visited records
// would never end.
TEST(AssetBundleDataReader, AnalyzeResolvesDependenciesAndSurvivesCycles) {
    auto reader = AssetBundleDataReader::Create(WriteDependencyText(
        {Record("a", "a.d", {"b.d"}), Record("b", "b.d", {"a.d", "missing.d"}), Record("c", "c.d")}));
    reader->Analyze();
    const AssetBundleData* a = reader->GetAssetBundleInfo("a.d");
    ASSERT_EQ(a->dependList.size(), 1u);
    EXPECT_EQ(a->dependList[0], reader->GetAssetBundleInfo("b.d"));
    EXPECT_EQ(reader->GetAssetBundleInfo("b.d")->dependList.size(), 1u);  // the missing one is left out
    // A record without dependencies is marked as analysed too.
    EXPECT_TRUE(reader->GetAssetBundleInfo("c.d")->isAnalyzed);
}

}  // namespace
}  // namespace game
