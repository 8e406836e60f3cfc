/*
 * Checks reading a whole file into bytes and saving bytes over a file, using real files on disk.
 * Each test works in its own folder, emptied before it and removed after it. Files are planted and
 * inspected through plain streams, so most checks do not depend on the functions under test.
 */
#include "core/files/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace vez3;

namespace {

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wholefile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown; its leftovers would upset the Entries()
        // counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static Bytes Read(const fs::path &p) {
        // A file that cannot be opened also reads as empty, so a test that expects no bytes must
        // check existence separately.
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path &p, const Bytes &b) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Counts direct children only: a subfolder is one entry, whatever it holds.
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
};

} // namespace

TEST_F(WholeFile, OpenReadsEveryByte) {
    Bytes all(70000);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i * 7);
    Write(dir / "f.bin", all);
    EXPECT_EQ(ZZZZZ::Open_File((dir / "f.bin").string()), all);
}

TEST_F(WholeFile, OpenGivesNothingForMissingEmptyOrFolder) {
    EXPECT_TRUE(ZZZZZ::Open_File((dir / "none").string()).empty());
    EXPECT_EQ(Entries(), 0u);   // and creates nothing
    Write(dir / "empty", {});
    EXPECT_TRUE(ZZZZZ::Open_File((dir / "empty").string()).empty());
    EXPECT_TRUE(ZZZZZ::Open_File(dir.string()).empty());
    EXPECT_TRUE(ZZZZZ::Open_File("").empty());
}

TEST_F(WholeFile, SaveReplacesALongerFileWhole) {
    const fs::path p = dir / "settings";
    // Without truncation, 997 old bytes would follow the 3 new ones.
    Write(p, Bytes(1000, 0xAA));
    EXPECT_TRUE(ZZZZZ::Save_Settings(p.string(), {1, 2, 3}));
    EXPECT_EQ(Read(p), (Bytes{1, 2, 3}));
    EXPECT_EQ(Entries(), 1u);   // no temporary file left behind
}

TEST_F(WholeFile, SaveEmptyContentLeavesAnEmptyFile) {
    const fs::path p = dir / "empty";
    // Starts with two bytes, so a save that skipped empty content would show.
    Write(p, {9, 9});
    EXPECT_TRUE(ZZZZZ::Save_Settings(p.string(), {}));
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(fs::file_size(p), 0u);
}

TEST_F(WholeFile, SaveCreatesMissingFolders) {
    const fs::path p = dir / "a" / "b" / "store.dat";
    EXPECT_TRUE(ZZZZZ::Save_Settings(p.string(), {7}));
    EXPECT_EQ(Read(p), (Bytes{7}));
    EXPECT_EQ(ZZZZZ::Open_File(p.string()), (Bytes{7}));
}

TEST_F(WholeFile, FailedSaveSaysSoAndLeavesNoTrace) {
    // The folder cannot be made: a file stands where it should be.
    Write(dir / "blocker", {4, 5, 6});
    EXPECT_FALSE(ZZZZZ::Save_Settings((dir / "blocker" / "store.dat").string(), {1}));
    EXPECT_EQ(Read(dir / "blocker"), (Bytes{4, 5, 6}));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(WholeFile, SaveRefusesAFolderOrNoPath) {
    // The folder is empty, so a save that removed its target first could delete it; the last check
    // would catch that.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir.string(), {1}));
    EXPECT_FALSE(ZZZZZ::Save_Settings("", {1}));
    EXPECT_TRUE(fs::is_directory(dir));
}
