#include "core/app/App.h"
#include "core/app/Migration_Module.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vez3;
namespace fs = std::filesystem;

namespace {

// Every test runs in a fresh preferences folder of its own.
class BinarySettingsFiles : public ::testing::Test {
protected:
  fs::path home;
  std::string oldXdg;
  bool hadXdg = false;

  void SetUp() override {
    home = fs::temp_directory_path() /
           ("vez3-appfiles-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    if (const char *x = std::getenv("XDG_CONFIG_HOME")) {
      hadXdg = true;
      oldXdg = x;
    }
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    if (hadXdg) ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::permissions(dataFolder(), fs::perms::owner_all, ec);
    fs::remove_all(home);
  }
  fs::path dataFolder() const { return home / "Brennicolde"; }
  std::uintmax_t sizeOf(const char *name) const { return fs::file_size(dataFolder() / name); }
};

TEST_F(BinarySettingsFiles, DataFolderIsBrennicoldeInsideThePreferencesFolder) {
  EXPECT_EQ(App::path_Preferences(), home.string() + "/Brennicolde/");
  // A relative XDG_CONFIG_HOME is not taken: HOME/.config is.
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  const char *h = std::getenv("HOME");
  if (h != nullptr && h[0] != '\0') {
    EXPECT_EQ(App::path_Preferences(), (fs::path(h) / ".config").string() + "/Brennicolde/");
  }
}

TEST_F(BinarySettingsFiles, RoundTripCreatesTheFolderAndShorterReplacesLonger) {
  ASSERT_FALSE(fs::exists(dataFolder()));
  // Never saved: an empty block, no error.
  EXPECT_TRUE(App::Preference_File_Load_Bin("soundPad.prfn").empty());

  Bytes longer(300);
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(App::Preference_File_Save_Bin("soundPad.prfn", longer));
  EXPECT_TRUE(fs::is_directory(dataFolder()));
  EXPECT_EQ(App::Preference_File_Load_Bin("soundPad.prfn"), longer);

  const Bytes shorter = {0, 0xF7, 0x80, 0};
  ASSERT_TRUE(App::Preference_File_Save_Bin("soundPad.prfn", shorter));
  EXPECT_EQ(sizeOf("soundPad.prfn"), shorter.size());
  EXPECT_EQ(App::Preference_File_Load_Bin("soundPad.prfn"), shorter);

  // An empty block is saved as an empty file.
  ASSERT_TRUE(App::Preference_File_Save_Bin("soundPad.prfn", {}));
  EXPECT_EQ(sizeOf("soundPad.prfn"), 0u);
}

TEST_F(BinarySettingsFiles, FailuresGiveAnEmptyBlockOrFalse) {
  // A subfolder named in the file name is not created.
  EXPECT_FALSE(App::Preference_File_Save_Bin("sub/gen.dat", {1, 2}));
  EXPECT_FALSE(fs::exists(dataFolder() / "sub"));
  // A name that is a folder cannot be read or written.
  fs::create_directories(dataFolder() / "folder.dat");
  EXPECT_TRUE(App::Preference_File_Load_Bin("folder.dat").empty());
  EXPECT_FALSE(App::Preference_File_Save_Bin("folder.dat", {1}));
  // The preferences folder missing: the data folder is one level only.
  ::setenv("XDG_CONFIG_HOME", (home / "gone").c_str(), 1);
  EXPECT_FALSE(App::Preference_File_Save_Bin("gen.dat", {1}));
  EXPECT_FALSE(fs::exists(home / "gone"));
  // No preferences folder at all: nothing is read or written.
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::unsetenv("HOME");
  EXPECT_EQ(App::path_Preferences(), "");
  EXPECT_TRUE(App::Preference_File_Load_Bin("gen.dat").empty());
  EXPECT_FALSE(App::Preference_File_Save_Bin("gen.dat", {1}));
  ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(BinarySettingsFiles, UnreadableOrUnwritableFileKeepsWhatIsThere) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  ASSERT_TRUE(App::Preference_File_Save_Bin("gen.dat", {9, 8, 7}));
  fs::permissions(dataFolder() / "gen.dat", fs::perms::none);
  EXPECT_TRUE(App::Preference_File_Load_Bin("gen.dat").empty());
  fs::permissions(dataFolder() / "gen.dat", fs::perms::owner_read);
  fs::permissions(dataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(App::Preference_File_Save_Bin("gen.dat", {1}));
  fs::permissions(dataFolder(), fs::perms::owner_all);
  EXPECT_EQ(App::Preference_File_Load_Bin("gen.dat"), (Bytes{9, 8, 7}));
}

TEST_F(BinarySettingsFiles, MigrationPathsAndWholeFileWrites) {
  EXPECT_FALSE(Migration_Module::Check_Path(fs::path()));
  EXPECT_TRUE(Migration_Module::Check_Path(home));
  EXPECT_EQ(Migration_Module::GetFolderPath(home / "a b.syx"), home.string() + "/a b.syx");

  const std::string file = (home / "out.syx").string();
  EXPECT_TRUE(Migration_Module::Save_File(file, {0xF0, 1, 2, 3, 0xF7}));
  EXPECT_TRUE(Migration_Module::Save_File(file, {0xF0, 0xF7}));
  EXPECT_EQ(fs::file_size(file), 2u);
  // A folder that does not exist is an error for the caller, and nothing is made.
  EXPECT_THROW(Migration_Module::Save_File((home / "nope" / "x.syx").string(), {1}), std::runtime_error);
  EXPECT_FALSE(fs::exists(home / "nope"));
  EXPECT_THROW(Migration_Module::Save_File("", {1}), std::runtime_error);
}

} // namespace
