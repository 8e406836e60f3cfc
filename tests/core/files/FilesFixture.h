/*
 * Builds deterministic program images and dumps from integer seeds, and gives each test a
 * temporary folder tree with the editor's global modules reset and pointed at it. SetUp first
 * resets the modules, then sets the folders and programs, and last installs callbacks that write
 * into the fixture's own members. A test queues dialog answers with Choose, runs the editor code,
 * then compares messages, dialogs, loader data and bank slots with what the same seeds give.
 * Restart followed by LoadStores stands for a second run over the files the first one left.
 */
#pragma once
// Shared set-up of the data-file tests: a private preferences folder and
// resource folder, known initial and shipped programs, recorded messages and
// bank-loader calls, and fake dialogs that answer from a queue.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/app/ShippedData.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "support/ProgramImages.h"

namespace vez3::testing_files {

namespace fs = std::filesystem;
namespace DM = Declaration_Module;
namespace VOD = VOD_FileL_Module;

// A 4096-byte program image as the editor keeps one, that differs for every
// seed: a name of text, a category in range, every value the catalogue gives
// a range within it.
inline Bytes Image(int seed) {
  // The mask keeps this pattern below 80h. It repeats for seeds 128 apart, since 128 * 13 is a
  // multiple of 128, so it can't tell 512 programs from each other by itself.
  Bytes b(4096);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 13 + 1) & 0x7F);
  // The seed's low and high byte tell apart images whose pattern is the same: seed 300 gives 44
  // and 1 here.
  b[0] = static_cast<std::uint8_t>(seed & 0xFF);
  b[1] = static_cast<std::uint8_t>((seed >> 8) & 0xFF);
  // The name takes bytes 321 to 340 and the category byte 341. Seed 27 gives a name starting "BCD"
  // and category 1.
  for (int i = 0; i < 20; ++i) b[321 + i] = static_cast<std::uint8_t>('A' + (seed + i) % 26);
  b[341] = static_cast<std::uint8_t>(seed % 26);
  // Comes last, so that none of the writes above can put a value back out of its range.
  return sim::ValuesInRange(b, seed);
}
inline Bytes ProgramImage(int seed) { return Image(seed); }

inline Bytes Text(const std::string &s) { return Bytes(s.begin(), s.end()); }
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline Bytes Repeat(const Bytes &b, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A file that is missing gives empty Bytes, the same as an empty file; a test that must tell them
// apart has to ask fs::exists.
inline Bytes ReadFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const fs::path &p, const Bytes &b) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Four banks of images, seeds first .. first+511.
inline Bytes FourBanks(int first) {
  Bytes out;
  for (int i = 0; i < 512; ++i) {
    const Bytes img = Image(first + i);
    out.insert(out.end(), img.begin(), img.end());
  }
  return out;
}

// Encoded by the editor's own formatter, so these dumps follow any change to the dump layout.
inline Bytes EditDumpOf(const Bytes &image) {
  P3_program p;
  p.SetData(image);
  return ZZZZZ::Format_P3_program_Edit(p);
}
inline Bytes ProgDumpOf(const Bytes &image, int bank, int number) {
  P3_program p;
  p.SetData(image);
  return ZZZZZ::Format_P3_program(p, bank, number);
}
inline Bytes EditDump(int seed) { return EditDumpOf(Image(seed)); }
inline Bytes ProgDump(int seed, int bank, int number) { return ProgDumpOf(Image(seed), bank, number); }

// A derived fixture with its own SetUp must call this one first, as the folders and modules it
// uses are prepared here.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir = fs::temp_directory_path() /
          ("vez3-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    fs::create_directories(dir / "res");
    DM::Reset();
    ResetEditorViews();
    ResetFileServices();
    VOD::Reset();
    Files_Module::Reset();
    File_Manager::Reset();
    Seq_Module::Reset();
    VOD_Format::Reset();
    NewRejModule::Reset();
    NewRejModule::SetPreferencesFolder((dir / "prefs").string());
    _x_BasicProgram::Reset();
    _x_BasicProgram::SetImage(Image(9999));
    ShippedData::ResetAll();
    ShippedData::SetResourceFolder((dir / "res").string());
    // Program k starts at byte 13 + k * 4096, after the 13-byte opening marker, and has seed 5000
    // + k. Tests cut expected factory programs out of this copy.
    shipped = Cat({Text(VOD::kDataOpen), FourBanks(5000), Text(VOD::kDataClose)});
    WriteFile(dir / "res" / "VEZ_3_factory.dat", shipped);
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->SetData(Image(1));
    Declarations::MACX = true;
    P3_FileTypes::_Initialize();

    // The callbacks capture this fixture, so they must not be called once the test is over.
    DM::services().ShowMessage = [this](const std::string &t) { messages.push_back(t); };
    auto &s = fileServices();
    s.OpenDialog = [this](const std::string &title, const std::vector<const FileType *> &types,
                          const std::string &name) { return Answer("open", title, types, name); };
    s.SaveDialog = [this](const std::string &title, const std::vector<const FileType *> &types,
                          const std::string &name) { return Answer("save", title, types, name); };
    s.Load_BanksToBanks = [this](const Bytes &data, const std::string &title, int dest) {
      loaderData = data;
      loaderTitle = title;
      loaderDest = dest;
      ++loaderCalls;
    };
    // No bytes are passed here, so loaderData keeps what an earlier Load_BanksToBanks call left.
    s.Load_SysexToBanks = [this](const std::string &title, int dest) {
      loaderTitle = title;
      loaderDest = dest;
      ++loaderCalls;
    };
    editorViews().UpdateProgramBanks = [this](int bank) { updated.push_back(bank); };
  }
  void TearDown() override {
    ResetFileServices();
    ResetEditorViews();
    DM::Reset();
    ShippedData::ResetAll();
    _x_BasicProgram::Reset();
    NewRejModule::Reset();
    // Removed last, after the modules that were pointed at these folders are reset.
    fs::remove_all(dir);
  }

  struct Dialog {
    std::string kind, title, filter, name;
  };
  std::string Answer(const std::string &kind, const std::string &title, const std::vector<const FileType *> &types,
                     const std::string &name) {
    // Recorded before the queue is looked at, so a cancelled dialog is listed too. Open and save
    // dialogs share one queue and must be answered in the order they appear.
    dialogs.push_back({kind, title, P3_FileTypes::Filter(types), name});
    if (answers.empty()) return {};
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  // The next dialog chooses this file (empty: cancel).
  void Choose(const fs::path &p) { answers.push_back(p.string()); }
  fs::path Put(const std::string &name, const Bytes &content) {
    WriteFile(dir / name, content);
    return dir / name;
  }
  fs::path DataFolder() const { return dir / "prefs" / "Brennicolde"; }
  void FillBanks(int firstSeed) {
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        // A new object for each slot, so changing one slot leaves the others alone. With firstSeed
        // 1000, bank 2 program 5 gets seed 1000 + 256 + 5 = 1261.
        auto prg = std::make_shared<P3_program>();
        prg->SetData(Image(firstSeed + b * 128 + p));
        DM::P3_PROG[b][p] = prg;
      }
  }
  // A new run: the model and the file state as at start-up, messages still recorded.
  void Restart() {
    // The files on disk stay, and so do the recorded messages and loader calls; a test that checks
    // only the new run clears messages itself.
    DM::Reset();
    VOD::Reset();
    DM::services().ShowMessage = [this](const std::string &t) { messages.push_back(t); };
  }
  // The bank panel's read of the stores; its messages recorded.
  void LoadStores() {
    // The load finishes before the first text is appended, so anything shown through ShowMessage
    // meanwhile stands earlier in the list.
    for (const auto &t : VOD::LoadBankStores()) messages.push_back(t);
  }
  // An empty slot gives empty Bytes, which fails a comparison with an image instead of
  // dereferencing null.
  Bytes SlotData(int b, int p) const { return DM::P3_PROG[b][p] ? DM::P3_PROG[b][p]->GetData() : Bytes(); }

  fs::path dir;
  Bytes shipped;
  std::vector<std::string> messages;
  std::deque<std::string> answers;
  std::vector<Dialog> dialogs;
  Bytes loaderData;
  std::string loaderTitle;
  // The destination stays -99 until a loader is called, so it can't be mistaken for bank 0.
  int loaderDest = -99, loaderCalls = 0;
  std::vector<int> updated;
};

} // namespace vez3::testing_files
