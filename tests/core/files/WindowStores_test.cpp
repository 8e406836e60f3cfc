// The stores a window reads when it opens and the quit writes (the sequencer
// and filter template stores, the wavetable store): one that another program
// put in place, rewrote or cut while the editor ran is left as that program
// made it, this run's list is saved beside it in a file the window's Load
// opens, and the quit says so; one deleted meanwhile, or left alone, is
// written as the list is.
#include "FilesFixture.h"

#include <functional>

#include "core/wavetables/WaveTModule.h"

using namespace vez3;
using namespace vez3::testing_files;
namespace W = WaveTModule;

namespace {

class WindowStores : public FilesTest {};

Bytes Wave(int slot, const std::string &name) {
  Bytes m{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(slot)};
  std::string n = name;
  n.resize(8, ' ');
  m.insert(m.end(), n.begin(), n.end());
  for (int i = 0; i < 40; ++i) m.push_back(static_cast<std::uint8_t>(i));
  m.push_back(0xF7);
  return m;
}

TEST_F(WindowStores, AStoreAnotherProgramChangedIsLeftAsItIsAndTheRunKeptBeside) {
  struct Store {
    const char *file, *held, *kept;
    Bytes atStart, theirs;
    std::function<std::string()> read;
    std::function<void()> work; // this run's addition to the list
    std::function<Bytes()> list;
    std::function<bool(std::string *)> save;
  };
  const Bytes seq = Cat({Text(VOD::kSeqOpen), Image(1), Text(VOD::kSeqClose)});
  const Bytes flt = Cat({Text(VOD::kFltOpen), Image(2), Text(VOD::kFltClose)});
  const std::vector<Store> stores = {
      {"Vez3seqlib.ini", "sequencer templates", "Vez3seqlib kept.vez3sq", seq,
       Cat({Text(VOD::kSeqOpen), Image(3), Image(4), Text(VOD::kSeqClose)}), VOD::Load_Seq_Store,
       [] { Seq_Module::SeqTemp_Add(Image(5)); }, VOD::Save_Sequencer_Templates, VOD::Save_Seq_Store},
      {"Vez3fltlib.ini", "filter templates", "Vez3fltlib kept.vez3flt", flt,
       Cat({Text(VOD::kFltOpen), Image(6), Image(8), Text(VOD::kFltClose)}), VOD::Load_Flt_Store,
       [] { Seq_Module::FltTemp_Add(Image(7)); }, VOD::Save_Flt_Templates, VOD::Save_Flt_Store},
      {"Vez3wavlib.dat", "wavetables", "Vez3wavlib kept.vez3wt", Cat({Wave(32, "One"), Wave(33, "Two")}),
       Wave(40, "Theirs"), W::PreLoad_Lib, [] { W::WaveSysexCol.push_back(Wave(34, "Run")); },
       W::Save_Wave_Templates, W::PreSave_Lib},
  };
  struct Change {
    const char *what;
    bool left; // the store is the other program's after the quit
  };
  // Each change gives the store another length: a file rewritten within the
  // same tick of the file system's clock keeps its time.
  for (const Store &s : stores)
    for (const Change &c : {Change{"renamed over", true}, Change{"rewritten in place", true}, Change{"cut", true},
                            Change{"deleted", false}, Change{"left alone", false}}) {
      const std::string why = std::string(s.file) + ", " + c.what;
      const fs::path path = DataFolder() / s.file, kept = DataFolder() / s.kept;
      VOD::Reset();
      Seq_Module::Reset();
      W::Reset();
      WriteFile(path, s.atStart);
      ASSERT_EQ(s.read(), "") << why;
      s.work();
      const Bytes run = s.list();
      Bytes theirs = s.theirs;
      const std::string change = c.what;
      if (change == "renamed over") {
        WriteFile(DataFolder() / "new", theirs);
        fs::rename(DataFolder() / "new", path);
      } else if (change == "rewritten in place") {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char *>(theirs.data()), std::streamsize(theirs.size()));
      } else if (change == "cut") {
        fs::resize_file(path, s.atStart.size() / 2);
        theirs = ReadFile(path);
      } else if (change == "deleted") {
        fs::remove(path);
      }
      std::string left;
      ASSERT_TRUE(s.save(&left)) << why;
      if (c.left) {
        EXPECT_EQ(left, "another program changed it while the editor was running; this run's " + std::string(s.held) +
                            " were saved as \"" + kept.string() + "\"")
            << why;
        EXPECT_EQ(ReadFile(path), theirs) << why;
        EXPECT_EQ(ReadFile(kept), run) << why;
      } else {
        EXPECT_EQ(left, "") << why;
        EXPECT_EQ(ReadFile(path), run) << why;
        EXPECT_FALSE(fs::exists(kept)) << why;
      }
      fs::remove(kept);
    }

  // An empty list keeps nothing beside the store left as it is.
  VOD::Reset();
  Seq_Module::Reset();
  fs::remove(DataFolder() / "Vez3seqlib.ini");
  ASSERT_EQ(VOD::Load_Seq_Store(), "");
  WriteFile(DataFolder() / "Vez3seqlib.ini", seq);
  std::string left;
  ASSERT_TRUE(VOD::Save_Seq_Store(&left));
  EXPECT_EQ(left, "another program changed it while the editor was running");
  EXPECT_EQ(ReadFile(DataFolder() / "Vez3seqlib.ini"), seq);
  EXPECT_FALSE(fs::exists(DataFolder() / "Vez3seqlib kept.vez3sq"));
}

} // namespace
