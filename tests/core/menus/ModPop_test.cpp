// The command layer: every program, window and named command to its call,
// with its guards; the bank-row menu and the category pop-up.
#include "core/menus/BankNames.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/TransportFixture.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"

using namespace vez3;
using fixture::Program;

namespace {

// Expected bytes of the edit-buffer request: commands 2, 12, "Write" and "Receive" all have to
// send exactly this message, framed by F0 and F7 as MIDI System Exclusive.
const Bytes kEditRequest{0xF0, 0x01, 0x31, 0x06, 0xF7};

// Swaps the menu layer's services, windows and pop-up presenter for recorders that append one line
// of text to calls. A test runs a command and compares that text, while bytes meant for the
// synthesizer are checked apart through sent and AllSent().
class ModPopTest : public fixture::TransportTest {
protected:
  std::vector<std::string> calls;
  // COPY_COUNT and CopyName read this vector at call time, so a test changes the copy buffer just
  // by assigning to it, with no need to reinstall the hooks.
  std::vector<std::string> copied; // names in the copy buffer
  // -1 stands for a menu dismissed without a choice; other values are returned as the tag of the
  // chosen item.
  int chosenTag = -1;              // what the pop-up answers
  // Captions of the last menu presented, with "-" for a separator, so order and grouping can be
  // compared in one go.
  std::vector<std::string> shownTexts;

  void Record(const std::string &s) { calls.push_back(s); }

  void SetUp() override {
    TransportTest::SetUp();
    // Services, window registry and the static flags outlive a test, so they are put into a known
    // state before the recorders are installed.
    ResetModPopServices();
    Windows::registry().clear();
    Key_Piano_Module::VPiano_Win = false;
    Program_Module::Cur_SBn = Program_Module::Cur_SPr = 0;
    // Fills programs 0, 37, 74 and 111 of each bank and leaves the others alone, which is why the
    // tests use program 5 as an empty slot. The seed b * 3 + p differs for each filled slot, since
    // b * 3 is at most 21 and the programs lie 37 apart: bank 2, program 37 gets 43.
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; p += 37) {
        auto slot = std::make_shared<P3_program>(Program(b * 3 + p));
        // The two leading spaces make trimming visible: calls must report "B2P37", not the padded
        // name.
        slot->SetNameA("  B" + std::to_string(b) + "P" + std::to_string(p));
        Declaration_Module::P3_PROG[b][p] = slot;
      }
    // The slots as the synthesizer holds them: what a slot the editor does
    // not know waits for is tested with the bank browser's routines.
    KnowEverySlot();
    ModPopServices &s = modPopServices();
    s.COPY_COUNT = [this] { return static_cast<std::int64_t>(copied.size()); };
    // at() throws on an index past the end, so a menu that asks for a name beyond COPY_COUNT fails
    // the test instead of reading stray memory.
    s.CopyName = [this](std::int64_t i) { return copied.at(static_cast<std::size_t>(i)); };
    s.copy_Add_OneProgram = [this](const P3_program &p, bool empty) {
      Record("copy " + p.trimName() + (empty ? " empty-first" : ""));
    };
    s.copy_PasteToEdit = [this] { Record("pasteToEdit"); };
    s.copy_PasteToBank = [this](std::int64_t b, std::int64_t p) {
      Record("pasteToBank " + std::to_string(b) + " " + std::to_string(p));
    };
    s.Set_Rename = [this](P3_program &p, std::int64_t b, std::int64_t n, const std::string &t) {
      Record("rename " + p.trimName() + " " + std::to_string(b) + " " + std::to_string(n) + " " + t);
    };
    s.Load_RAM_Program_As = [this](const std::string &name, std::int64_t b, std::int64_t p) {
      Record("load '" + name + "' " + std::to_string(b) + " " + std::to_string(p));
    };
    s.App_Save_ALL_UserData = [this] { Record("saveAll"); };
    s.App_Load_ALL_UserData = [this] { Record("loadAll"); };
    s.OrganizeEdit = [this](int v) { Record("view " + std::to_string(v)); };
    s.AddSnapShot = [this](const P3_program &p) { Record("snap " + p.trimName()); };
    // Only the length of the message and the suggested name are recorded; the content of the dump
    // is not compared here.
    editorViews().SaveSingleProgramAs = [this](const Bytes &m, const std::string &name) {
      Record("save " + std::to_string(m.size()) + " '" + name + "'");
    };
    // w is captured by value. It points to a string literal, which lives as long as the program,
    // so the stored function stays valid after the loop.
    for (const char *w : {"EditX", "P_BANK", "SNAP", "PhanSnd", "VPiano", "MousePad"})
      Windows::registry()[w] = [this, w](bool centre) { Record(std::string("show ") + w + (centre ? " centred" : "")); };
    midiServices().ShowMidiSetup = [this] { Record("midiSetup"); };
    // Answers at once in place of a real pop-up: it notes the captions and returns chosenTag, so a
    // menu call runs from opening to chosen command without a user.
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      shownTexts.clear();
      for (const MenuNode &n : root.children) shownTexts.push_back(n.kind == MenuNode::Kind::Separator ? "-" : n.text);
      return chosenTag;
    });
  }
  // The recorders hold this, so they are removed from the global services before the fixture is
  // destroyed; a later call would otherwise reach a dead object.
  void TearDown() override {
    Declaration_Module::SetMenuPresenter(nullptr);
    ResetModPopServices();
    Windows::registry().clear();
    Add_MIDI_Module::Reset();
    TransportTest::TearDown();
  }

  // Returns the recorded calls and empties the list in one step, so each comparison covers only
  // what ran since the previous Take().
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Each row gives a command code with its bank and program, and the exact calls expected. An empty
// list means that the guard must stop the command, or that the code does nothing here.
TEST_F(ModPopTest, ProgramCommandsReachTheirCallsWithTheirGuards) {
  copied = {"ONE"};
  struct Case {
    int code;
    std::int64_t bank, program;
    std::vector<std::string> calls;
  } cases[] = {
      {1, 2, 37, {"copy B2P37 empty-first"}},
      {1, 2, 5, {}}, // an empty slot copies nothing
      {3, 0, 0, {"pasteToEdit"}},
      {4, 5, 74, {"pasteToBank 5 74"}},
      {4, 5, -1, {}}, // a negative program pastes nothing
      {5, 1, 0, {"save 4693 'B1P0'"}},
      {6, 3, 37, {"load '' 0 0"}}, // always into the edit buffer
      {15, 0, 0, {"load '' 0 0"}},
      {9, 2, 111, {"rename B2P111 2 111 BN"}},
      {9, 3, 0, {"rename B3P0 3 0 BN"}},
      {9, 4, 0, {}}, // factory banks are not renamed
      {9, 7, 37, {}},
      {0, 0, 0, {}},
      {10, 0, 0, {}},
      {13, 0, 0, {}},
      {14, 0, 0, {}},
      {16, 0, 0, {}},
  };
  for (const Case &c : cases) {
    ModPop::ProgramListMenu(c.code, c.bank, c.program);
    EXPECT_EQ(Take(), c.calls) << "code " << c.code << " bank " << c.bank;
  }
  // Checked once after the loop, so it covers the whole table: none of these commands may send
  // anything to the synthesizer itself.
  EXPECT_TRUE(sent.empty());
  // An empty copy buffer: neither paste runs.
  copied.clear();
  // Both codes reached their paste call in the table above while the buffer held "ONE", so the
  // empty buffer is what stops them here.
  ModPop::ProgramListMenu(3, 0, 0);
  ModPop::ProgramListMenu(4, 0, 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ModPopTest, CommandsThatSendReachTheSynthesizer) {
  // 2, 12 and "Write": the edit-buffer request with their destination, the watchdog started.
  struct Case {
    std::function<void()> run;
    // Points to the static flag that the command must raise; the request bytes are the same in all
    // three cases, so only the flag tells the destinations apart.
    bool *flag;
  } cases[] = {{[] { ModPop::ProgramListMenu(2, 0, 0); }, &Add_MIDI_Module::WRITE_ADD_toCOPY},
               {[] { ModPop::ProgramListMenu(12, 0, 0); }, &Add_MIDI_Module::WRITE_ADD_toSAVE},
               {[] { ModPop::EditorsListMenu("Write"); }, &Add_MIDI_Module::WRITE_ADD_toWRITE}};
  for (const Case &c : cases) {
    // Bytes, log and flags from the previous case are dropped first; otherwise an old request or
    // flag could satisfy the checks below.
    sent.clear();
    log.clear();
    Add_MIDI_Module::Reset();
    c.run();
    EXPECT_EQ(AllSent(), kEditRequest);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(Count("ED"), 1);
  }
  Add_MIDI_Module::Reset();

  // 7: the initial program written to the slot, stored and sent as one program dump.
  sent.clear();
  // Program 5 was not filled by SetUp, so the command has to work without a program already in the
  // slot.
  ModPop::ProgramListMenu(7, 2, 5);
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program(fixture::Program(1), 2, 5));
  EXPECT_EQ(Declaration_Module::P3_PROG[2][5]->GetData(), fixture::Pattern(1));
  sent.clear();
  // Bank 8 and program 128 are the first values past the valid ranges 0 to 7 and 0 to 127.
  ModPop::ProgramListMenu(7, 8, 0); // outside the banks: nothing
  ModPop::ProgramListMenu(7, 0, 128);
  EXPECT_TRUE(sent.empty());

  // 8: the initial program becomes the edit buffer and is sent.
  ModPop::ProgramListMenu(8, 3, 3);
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(fixture::Program(1)));
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), fixture::Pattern(1));

  // 11: the current bank program, whatever bank and program are given.
  sent.clear();
  // The current slot is set to 6/74 while the command is given 0/0, so a command that used its
  // arguments would send B0P0 and fail.
  Program_Module::Cur_SBn = 6;
  Program_Module::Cur_SPr = 74;
  ModPop::ProgramListMenu(11, 0, 0);
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(*Declaration_Module::P3_PROG[6][74]));
  EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), "B6P74");

  // "Receive" and "Send".
  sent.clear();
  ModPop::EditorsListMenu("Receive");
  EXPECT_EQ(AllSent(), kEditRequest);
  sent.clear();
  ModPop::EditorsListMenu("Send");
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(*Declaration_Module::EVL_EDIT));
}

TEST_F(ModPopTest, WindowAndNamedCommands) {
  // A name no slot has, which shows that both snapshot commands take the edit buffer rather than a
  // bank program.
  Declaration_Module::EVL_EDIT->SetNameA("EDITED");
  struct Case {
    std::function<void()> run;
    std::vector<std::string> calls;
  } cases[] = {
      {[] { ModPop::AccessPRO(501); }, {"show P_BANK"}},
      {[] { ModPop::AccessPRO(503); }, {"view 4"}},
      {[] { ModPop::AccessPRO(505); }, {"view 3"}},
      {[] { ModPop::AccessPRO(506); }, {"show SNAP"}},
      {[] { ModPop::AccessPRO(508); }, {"show PhanSnd"}},
      {[] { ModPop::AccessPRO(800); }, {"snap EDITED"}},
      {[] { ModPop::AccessPRO(502); }, {}},
      {[] { ModPop::EditorsListMenu("Snap"); }, {"snap EDITED"}},
      {[] { ModPop::EditorsListMenu("Layer A"); }, {"show EditX"}},
      {[] { ModPop::EditorsListMenu("Controls"); }, {}},
      {[] { ModPop::EditorsListMenu("Global"); }, {"view 6"}},
      {[] { ModPop::EditorsListMenu("MIDI"); }, {"midiSetup"}},
      {[] { ModPop::EditorsListMenu("Save All"); }, {"saveAll"}},
      {[] { ModPop::EditorsListMenu("Load All"); }, {"loadAll"}},
      {[] { ModPop::EditorsListMenu("Morpher"); }, {"view 3"}},
      {[] { ModPop::EditorsListMenu("Genetics"); }, {"view 4"}},
      {[] { ModPop::EditorsListMenu("Banks"); }, {"view 1"}},
      {[] { ModPop::EditorsListMenu("banks"); }, {}}, // names are compared exactly
      {[] { ModPop::EditorsListMenu("Library"); }, {}},
  };
  for (const Case &c : cases) {
    c.run();
    EXPECT_EQ(Take(), c.calls);
  }
  // Covers all the rows above: opening windows, changing views and taking snapshots must not
  // transmit.
  EXPECT_TRUE(sent.empty());

  // The keyboard and the pad come up centred until their windows have opened once.
  ModPop::EditorsListMenu("Piano");
  // The recorder opens no real window, so the test raises the flag by hand to stand for a keyboard
  // that has already been opened.
  Key_Piano_Module::VPiano_Win = true;
  ModPop::EditorsListMenu("Piano");
  ModPop::EditorsListMenu("Pad");
  Declaration_Module::MousePad_ON = true;
  ModPop::EditorsListMenu("Pad");
  EXPECT_EQ(Take(), (std::vector<std::string>{"show VPiano centred", "show VPiano", "show MousePad centred",
                                              "show MousePad"}));
  Key_Piano_Module::VPiano_Win = false;

  // Nothing registered: nothing happens, nothing breaks.
  ResetModPopServices();
  // Both resets are needed, because window functions live in the registry and the other hooks in
  // the services.
  Windows::registry().clear();
  // These codes and the names below did reach a recorder earlier, so they would now run into the
  // missing hooks; an exception would fail the test as well.
  for (int code : {501, 503, 505, 506, 508, 800}) ModPop::AccessPRO(code);
  for (const char *n : {"Piano", "Pad", "Layer A", "Global", "Save All", "Load All", "Banks"})
    ModPop::EditorsListMenu(n);
  for (int code : {1, 3, 4, 6, 9, 15}) ModPop::ProgramListMenu(code, 1, 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ModPopTest, BankRowMenuNamesTheCopyBufferAndRunsTheChosenCommand) {
  struct Case {
    std::vector<std::string> copy;
    std::string paste; // empty: no paste item
  } cases[] = {
      {{}, ""},
      {{"ABC                 "}, "Paste ABC"},
      {{" A  ", "B"}, "Paste A and B"},
      {{"A", "B", "C"}, "Paste A ... C"},
      {{"                    ", "B"}, ""}, // a blank first name: no paste item
  };
  for (const Case &c : cases) {
    copied = c.copy;
    // The menu without a paste item. The row's name appears trimmed in the copy, rename and save
    // captions, while the other captions are fixed.
    std::vector<std::string> expected{"Copy Lead", "Rename Lead", "-", "Save Lead", "Load Program", "-",
                                      "Initialize "};
    // The paste item belongs directly after "Copy", at index 1, so three copied names give eight
    // entries starting "Copy Lead", "Paste A ... C", "Rename Lead".
    if (!c.paste.empty()) expected.insert(expected.begin() + 1, c.paste);
    chosenTag = -1;
    Declaration_Module::P3_PROG[1][37]->SetNameA("  Lead ");
    ModPop::ProgBankMenu("Lead", 1, 37);
    EXPECT_EQ(shownTexts, expected);
  }
  EXPECT_TRUE(Take().empty()); // dismissed: nothing runs
  // The loop renamed the slot; the choices below expect its original name in the recorded calls.
  Declaration_Module::P3_PROG[1][37]->SetNameA("B1P37");

  copied = {"X"};
  // Menu tags are not the codes of ProgramListMenu: tag 2 pastes into the bank, whereas code 2
  // requests the edit buffer and pasting is code 4.
  struct Choice {
    int tag;
    std::string call;
  } choices[] = {{1, "copy B1P37 empty-first"}, {2, "pasteToBank 1 37"}, {4, "rename B1P37 1 37 BN"},
                 {5, "save 4693 'B1P37'"},      {6, "load '' 0 0"}};
  for (const Choice &c : choices) {
    chosenTag = c.tag;
    ModPop::ProgBankMenu("B1P37", 1, 37);
    EXPECT_EQ(Take(), std::vector<std::string>{c.call});
  }
  chosenTag = 7;
  ModPop::ProgBankMenu("B1P37", 1, 37); // initialized and written to U2 P38
  // sent is not cleared in this test, so the exact match also shows that the earlier choices sent
  // nothing.
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program(fixture::Program(1), 1, 37));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][37]->GetData(), fixture::Pattern(1));
}

// The synthesizer's answer to the right click replaces the slot while the
// menu is open: the captions follow, and the choice acts on the new program.
TEST_F(ModPopTest, BankRowMenuFollowsTheSlotWhileOpenAndActsOnItsProgramAtTheChoice) {
  // Each starts as the opposite of the expected result, so the checks fail if the presenter is
  // never called.
  bool refreshedBefore = true, refreshedAfter = false, refreshedAgain = true;
  Declaration_Module::SetMenuPresenter([&](const MenuNode &, const PopupPlace &) {
    refreshedBefore = Declaration_Module::RefreshBaseMenu(); // nothing changed yet
    // A new object takes the slot instead of the old one being altered, so a menu that kept its
    // first program would show and copy the wrong one.
    auto answer = std::make_shared<P3_program>(Program(9));
    answer->SetNameA("From The Synth");
    Declaration_Module::P3_PROG[2][74] = answer;
    refreshedAfter = Declaration_Module::RefreshBaseMenu();
    // The second refresh finds the captions already up to date and must report no change.
    refreshedAgain = Declaration_Module::RefreshBaseMenu();
    shownTexts.clear();
    // Read from the live BaseMenu, since that is what RefreshBaseMenu() updates while the menu is
    // open.
    for (const MenuNode &n : Declaration_Module::BaseMenu.children) shownTexts.push_back(n.text);
    return 1; // Copy
  });
  // The title passed in is the old name; the caption checked below must come from the slot
  // instead.
  ModPop::ProgBankMenu("B2P74", 2, 74);
  EXPECT_FALSE(refreshedBefore);
  EXPECT_TRUE(refreshedAfter);
  EXPECT_FALSE(refreshedAgain);
  EXPECT_EQ(shownTexts.front(), "Copy From The Synth");
  EXPECT_EQ(Take(), std::vector<std::string>{"copy From The Synth empty-first"});
  // Once the menu has closed, nothing is live any more.
  EXPECT_FALSE(Declaration_Module::RefreshBaseMenu());
}

TEST_F(ModPopTest, CategoryPopUpOffersTheLibraryNamesAndAnswersTheChoice) {
  Declaration_Module::services().CategoryLabel = [](std::int64_t c) { return "Cat" + std::to_string(c); };
  chosenTag = -1;
  EXPECT_EQ(ModPop::SetCategory(), -1);
  // Must stop the test on a mismatch, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(shownTexts.size(), 26u);
  EXPECT_EQ(shownTexts.front(), "Cat0");
  EXPECT_EQ(shownTexts.back(), "Cat25");
  chosenTag = 25;
  // The tag comes back unchanged as the category number, here the last one, 25 for "Cat25".
  EXPECT_EQ(ModPop::SetCategory(), 25);
}

// Bank indexes count from 0 and the names from 1, so index 5 reads "FACTORY 6". Index 3 is still a
// user bank, in line with the rename guard, which accepts bank 3 and refuses bank 4.
TEST(BankNames, LongAndShortNames) {
  EXPECT_EQ(NewLibrary_Module::Bank_Name_Long(0), "USER 1");
  EXPECT_EQ(NewLibrary_Module::Bank_Name_Long(5), "FACTORY 6");
  EXPECT_EQ(NewLibrary_Module::Bank_Name_Short(3), "U4");
  EXPECT_EQ(NewLibrary_Module::Bank_Name_Short(7), "F8");
  // One past the last bank gives an empty name rather than an error.
  EXPECT_EQ(NewLibrary_Module::Bank_Name_Short(8), "");
  EXPECT_EQ(NewLibrary_Module::SYNTH_NAME, "VEZ 3");
}

} // namespace
