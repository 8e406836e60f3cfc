/*
 * Sets up PhantomClass tests in memory, with generated banks as data, fake lists as the windows,
 * and service callbacks that record messages and questions and answer from fields a test can
 * change. SetUp resets the shared modules before filling them and TearDown resets them again,
 * because they outlive each fixture object. A test calls Bind to hand the lists to the collection;
 * SetListIndex on the bank list then reaches Select_Bank through onChange.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/FileServices.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/ParamTable.h"
#include "core/params/ValueRanges.h"
#include "core/phantom/PhantomClass.h"

namespace vez3::phantomtest {

// A list that keeps its rows and selection; selecting from the model runs
// onChange, as the windows' change handlers do.
class FakeList : public PhantomList {
public:
  std::vector<std::vector<std::string>> rows;
  // ListIndex reads the lowest row of this set, while current moves only in SetListIndex and
  // DeleteAllRows, so the two can differ after SetSelected or Select.
  std::set<std::int64_t> sel;
  std::int64_t current = -1;
  std::function<void()> onChange;
  int changes = 0;

  std::int64_t RowCount() const override { return std::int64_t(rows.size()); }
  void DeleteAllRows() override {
    rows.clear();
    sel.clear();
    current = -1;
  }
  void AddRow(const std::vector<std::string> &cells) override { rows.push_back(cells); }
  std::string Cell(std::int64_t r, int c) const override {
    return r >= 0 && r < RowCount() && c < int(rows[r].size()) ? rows[r][c] : std::string();
  }
  void SetCell(std::int64_t r, int c, const std::string &t) override {
    if (r < 0 || r >= RowCount()) return;
    // A write past the row's last cell first widens the row with empty cells.
    if (int(rows[r].size()) <= c) rows[r].resize(c + 1);
    rows[r][c] = t;
  }
  std::int64_t ListIndex() const override { return sel.empty() ? -1 : *sel.begin(); }
  // Counts and announces each call, even one that repeats the row or gives a row out of range.
  // With 3 rows, SetListIndex(5) empties the selection, leaves ListIndex at -1 and still runs
  // onChange.
  void SetListIndex(std::int64_t r) override {
    sel.clear();
    current = r >= 0 && r < RowCount() ? r : -1;
    if (current >= 0) sel.insert(r);
    ++changes;
    if (onChange) onChange();
  }
  bool Selected(std::int64_t r) const override { return sel.count(r) > 0; }
  void SetSelected(std::int64_t r, bool on) override {
    if (r < 0 || r >= RowCount()) return;
    if (on) sel.insert(r);
    else sel.erase(r);
  }
  // Makes a multiple selection without running onChange and, unlike SetSelected, without checking
  // the rows against RowCount.
  void Select(std::initializer_list<std::int64_t> rs) {
    sel.clear();
    for (auto r : rs) sel.insert(r);
  }
};

// A 4096-byte program filled with seed, each value the parameter catalogue
// gives a range put in that range (as a program of the synthesizer's has it),
// named.
inline Bytes Image(std::uint8_t seed, const std::string &name) {
  Bytes image(4096, seed);
  for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i) {
    const VEZ3_Module::ParamRow &r = VEZ3_Module::kParamRows[i];
    // The remainder keeps the value within Min to Max inclusive: for a range of 0 to 99, seed 130
    // gives 30.
    const int value = r.Min + seed % (r.Max - r.Min + 1);
    image[std::size_t(r.xIndex)] = std::uint8_t(value % 256);
    // A value with a high byte is split over two places: 700 is stored as 188 and 2, since 2 * 256
    // + 188 = 700. A negative HighByteOf leaves it at one byte.
    if (const int high = ValueRanges::HighByteOf(r.xIndex); high >= 0) image[std::size_t(high)] = std::uint8_t(value / 256);
  }
  P3_program p;
  p.SetData(image);
  p.SetNameA(name);
  p.SetCat(seed % 26);
  return p.GetData();
}

// A bank whose program i is Image(seed + i, name + i).
inline Bytes Bank(std::uint8_t seed, const std::string &name = "P") {
  Bytes out;
  for (int i = 0; i < 128; ++i) {
    // The cast wraps the seed at 256, so with a bank seed of 200 program 56 gets seed 0.
    const Bytes b = Image(std::uint8_t(seed + i), name + std::to_string(i));
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

// Padded with spaces to 20 characters, so it does not equal the trimmed name.
inline const std::string kInitialName = "Basic Program       ";

// A collection of its own (no file), bound to two fake lists whose bank
// list loads the bank on a change, as the Phantom panel does.
struct PhantomTest : ::testing::Test {
  std::unique_ptr<PhantomClass> pc;
  FakeList banks, progs;
  std::vector<std::string> messages, questions;
  int answerYNC = 1;
  bool answerYN = true;
  std::vector<P3_program> copy, drag;
  std::filesystem::path dir;

  void SetUp() override {
    Declaration_Module::Reset();
    ResetPhantomServices();
    _x_BasicProgram::Reset();
    _x_BasicProgram::SetImage(Image(7, kInitialName));
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->SetData(Image(200, "Edit Buffer"));
    PhantomServices &s = phantomServices();
    s.ShowMessage = [this](const std::string &t) { messages.push_back(t); };
    s.AskYesNoCancel = [this](const std::string &t) {
      questions.push_back(t);
      return answerYNC;
    };
    s.AskYesNo = [this](const std::string &t) {
      questions.push_back(t);
      return answerYN;
    };
    s.Status = [this](const std::string &t) { messages.push_back("status: " + t); };
    s.COPY_COUNT = [this] { return std::int64_t(copy.size()); };
    // The pointer leads into the vector and holds only until copy is next cleared or grown.
    s.COPY = [this](std::int64_t k) { return k >= 0 && k < std::int64_t(copy.size()) ? &copy[k] : nullptr; };
    s.copy_Add_OneProgram = [this](const P3_program &p, bool reset) {
      if (reset) copy.clear();
      copy.push_back(p);
    };
    s.DRAG_COUNT = [this] { return std::int64_t(drag.size()); };
    // A larger count appends default programs; a smaller one drops the last ones.
    s.Set_DRAG_COUNT = [this](std::int64_t n) { drag.resize(std::size_t(n)); };
    s.DRAG = [this](std::int64_t k) { return k >= 0 && k < std::int64_t(drag.size()) ? &drag[k] : nullptr; };
    s.drag_Add_Program = [this](const P3_program &p, bool reset) {
      if (reset) drag.clear();
      drag.push_back(p);
    };
    // The platform's stamp of an open file, as the editor has it.
    fileServices().FileStamp = [](std::FILE *f) {
      struct stat st {};
      // No file or a failed fstat gives an empty stamp.
      if (!f || fstat(fileno(f), &st) != 0) return std::string();
      return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
             std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    };
    // Process id and test name keep test processes running side by side out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() /
          ("phantom_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    pc = std::make_unique<PhantomClass>(std::string());
    pc->ACTIVE = true;
    // The lambda looks pc up when it runs, so it follows a test that replaces pc.
    banks.onChange = [this] { pc->Select_Bank(); };
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    // The service lambdas capture this fixture, so they have to go before it is destroyed.
    ResetPhantomServices();
    fileServices().FileStamp = nullptr;
    _x_BasicProgram::Reset();
    Declaration_Module::Reset();
  }
  std::string Path(const std::string &name) const { return (dir / name).string(); }
  void Bind() { pc->populate(&banks, &progs); }
  // n further banks, named "Bank 2" ...
  void AddBanks(int n) {
    // AddBanks(2) adds "Bank 2" with seed 10 and "Bank 3" with seed 20.
    for (int i = 0; i < n; ++i) pc->add_Bank(Bank(std::uint8_t(10 * (i + 1))), "Bank " + std::to_string(i + 2));
  }
};

} // namespace vez3::phantomtest
