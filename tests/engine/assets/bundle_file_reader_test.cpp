// Bundle paths that are not plain files: refused before they are opened, never blocking, never throwing.
#include "engine/assets/bundle_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs ReadRegularFile over plain files, links, a folder, a pipe and a device, and checks that
// each refusal is quick and explained. A link is judged by its target: the one to the plain file
// reads normally, while those to the pipe, folder and device are refused.
TEST(BundleFileReader, SpecialFilesAndOversizedFilesAreRefusedAndPlainOnesRead) {
    testing_support::TempDir dir;
    const fs::path plain = dir.Write("plain.bin", "abcdef");
    const fs::path empty = dir.Write("empty.bin", "");
    const fs::path big = dir.Write("big.bin", std::string(2000, 'z'));
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
    fs::create_symlink("/dev/zero", dir.Path() / "to-zero");      // an endless character device
    fs::create_symlink(dir.Path() / "fifo", dir.Path() / "to-fifo");
    fs::create_symlink(dir.Path() / "folder", dir.Path() / "to-folder");
    fs::create_symlink(plain, dir.Path() / "to-plain");
    // A sparse file past the real cap costs no disk and must be refused by its size alone.
    { std::ofstream huge(dir.Path() / "huge.bin", std::ios::binary); }
    // The stream was closed by the end of its block, so the file already exists here and can be
    // stretched to one byte past the cap, the smallest size that must be refused.
    fs::resize_file(dir.Path() / "huge.bin", engine::kMaxBundleFileBytes + 1);

    struct Case {
        fs::path path;
        std::size_t cap;
        bool ok;
        bool missing;
        const char* error;
        std::size_t size;
    };
    // The cap is inclusive: 6 bytes pass under a cap of 6, while 2000 bytes fail under 1000.
    const Case cases[] = {
        {plain, 1000, true, false, "", 6},
        {dir.Path() / "to-plain", 1000, true, false, "", 6},
        {empty, 1000, true, false, "", 0},
        {plain, 6, true, false, "", 6},  // exactly the cap
        {big, 1000, false, false, "larger than", 0},
        {dir.Path() / "huge.bin", engine::kMaxBundleFileBytes, false, false, "larger than", 0},
        {dir.Path() / "folder", 1000, false, false, "not a regular file", 0},
        {dir.Path() / "fifo", 1000, false, false, "not a regular file", 0},
        {dir.Path() / "to-zero", 1000, false, false, "not a regular file", 0},
        {dir.Path() / "to-fifo", 1000, false, false, "not a regular file", 0},
        {dir.Path() / "to-folder", 1000, false, false, "not a regular file", 0},
        {dir.Path() / "absent.bin", 1000, false, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto start = std::chrono::steady_clock::now();
        const engine::FileReadResult r = engine::ReadRegularFile(c.path, c.cap);
        // This catches a read that is slow but returns, such as one that pulls in the huge file
        // first; a read that blocked for good would never get here.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        // Absence is reported apart from the other refusals, so a caller can tell a file that
        // isn't there from one that may not be read. It still has to carry an error text.
        EXPECT_EQ(r.missing, c.missing);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.bytes.size(), c.size);
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

}  // namespace
