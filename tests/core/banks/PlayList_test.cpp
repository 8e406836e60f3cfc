// The play lists: entries, labels, the two byte layouts, the 325-byte play-list
// message, lists made anew by the user-store load and received lists.
#include "core/banks/NewLibrary_Module.h"
#include "core/banks/PlayListClass.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/TransportFixture.h"
#include "core/midi/VOD_MIDI_Module.h"

using namespace vez3;
using fixture::Program;

namespace {

// Fills every slot of the 8 by 128 program store before each test, because a list entry holds only
// a bank and a program number and its name and category are looked up there. The lists are reset
// on both sides of a test, so none leak into the next one.
class PlayListTest : public fixture::TransportTest {
protected:
  void SetUp() override {
    TransportTest::SetUp();
    PlayLists::Reset();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>(Program(b + p));
        // The spaces around the name are deliberate: GetProgName is expected to return "B0P0"
        // without them.
        slot->SetNameA(" B" + std::to_string(b) + "P" + std::to_string(p) + " ");
        Declaration_Module::P3_PROG[b][p] = slot;
      }
    PlayLists::Install();
  }
  void TearDown() override {
    PlayLists::Reset();
    TransportTest::TearDown();
  }
};

TEST_F(PlayListTest, EntriesLabelsAndTexts) {
  PlayListClass list;
  for (int i = 0; i < 40; ++i) {
    // A new list has bank 0 and program 0 in all its entries, and labels count from 1.
    EXPECT_EQ(list.GetBnPrName(i), "U-1 P-1");
    EXPECT_EQ(list.GetProgName(i), "B0P0");
    EXPECT_EQ(list.GetCatName(i), Declaration_Module::P3_PROG[0][0]->Category());
  }
  struct Case { int bank, program; const char *label; };
  // Banks 0-3 are labelled U and banks 4-7 F, but the number runs on across the change: bank 3 is
  // U-4 and bank 4 is F-5.
  for (const Case c : {Case{3, 0, "U-4 P-1"}, Case{4, 127, "F-5 P-128"}, Case{7, 9, "F-8 P-10"}, Case{0, 127, "U-1 P-128"}}) {
    list.ChangeBnPr(2, c.bank, c.program);
    EXPECT_EQ(list.GetBnPrName(2), c.label);
  }
  // The last case of the loop left entry 2 at bank 0, program 127.
  EXPECT_EQ(list.GetProgName(2), "B0P127");
  // Entries naming no slot of the store show empty texts; values keep their low 8 bits.
  list.ChangeBnPr(3, 9, 200);
  EXPECT_EQ(list.GetProgName(3), "");
  EXPECT_EQ(list.GetCatName(3), "");
  list.ChangeBnPr(4, 256 + 2, 5);
  EXPECT_EQ(list.GetBankNo(4), 2);
  // Entry numbers outside 0-39 are ignored.
  list.ChangeBnPr(40, 1, 1);
  // One bad index must cancel the whole exchange. Entry 3 still holds bank 9 at the end of the
  // test.
  list.Exchange(-1, 3);
  EXPECT_EQ(list.GetBnPrName(40), "");
  EXPECT_EQ(list.GetProgNo(-1), 0);
  EXPECT_EQ(list.GetBankNo(3), 9);
}

TEST_F(PlayListTest, LayoutsAndExchange) {
  PlayListClass list;
  list.ChangeBnPr(5, 6, 100);
  const Bytes sysex = list.SendAsSysex();
  ASSERT_EQ(sysex.size(), 80u);
  // SendAsSysex interleaves the pairs, so entry i lies at bytes 2i and 2i + 1: entry 5 at 10 and
  // 11.
  EXPECT_EQ(sysex[10], 6);
  EXPECT_EQ(sysex[11], 100);
  const Bytes render = list.RenderMe();
  ASSERT_EQ(render.size(), 80u);
  // RenderMe writes the 40 banks first and then the 40 programs, so entry 5 lies at 5 and 40 + 5 =
  // 45.
  EXPECT_EQ(render[5], 6);
  EXPECT_EQ(render[45], 100);

  const Bytes before = list.RenderMe();
  list.Exchange(5, 5);
  EXPECT_EQ(list.RenderMe(), before);
  list.ChangeBnPr(0, 1, 2);
  list.ChangeBnPr(39, 3, 4);
  list.Exchange(0, 39);
  EXPECT_EQ(list.GetBnPrName(0), "U-4 P-5");
  EXPECT_EQ(list.GetBnPrName(39), "U-2 P-3");
}

TEST_F(PlayListTest, TheMessageOfTheFourLists) {
  // Before the user store is loaded there are no lists: all entries read 0.
  Bytes empty = MIDI_Module::MakePlayListSysex();
  ASSERT_EQ(empty.size(), 325u);
  Zaz_2_Module::NewPlayLists();
  Bytes fresh = MIDI_Module::MakePlayListSysex();
  EXPECT_EQ(fresh, empty);
  // Four header bytes, 4 lists of 80 bytes and the closing F7 make up the 325.
  EXPECT_EQ(Bytes(fresh.begin(), fresh.begin() + 4), (Bytes{0xF0, 0x01, 0x31, 0x5C}));
  EXPECT_EQ(fresh.back(), 0xF7);
  EXPECT_EQ(std::count(fresh.begin() + 4, fresh.end() - 1, 0), 320);

  Zaz_2_Module::PLAY_LIST[2]->ChangeBnPr(0, 5, 6);
  Zaz_2_Module::PLAY_LIST[3]->ChangeBnPr(39, 7, 127);
  const Bytes m = MIDI_Module::MakePlayListSysex();
  // List 2 begins at 4 + 2 * 80 = 164. Entry 39 of list 3 lies at 4 + 3 * 80 + 2 * 39 = 322.
  EXPECT_EQ(m[164], 5);
  EXPECT_EQ(m[165], 6);
  EXPECT_EQ(m[322], 7);
  EXPECT_EQ(m[323], 127);
}

TEST_F(PlayListTest, UserStoreLoadMakesNewListsAndReceivedListsKeepNothing) {
  Declarations::BuildHeader();
  int displayed = 0;
  midiServices().PlayListDisplay = [&] { ++displayed; };
  Bytes message = {0xF0, 0x01, 0x31, 0x5C};
  // The data bytes are all 9, so any value copied into a list would show up against the expected
  // zeros.
  message.resize(324, 9);
  message.push_back(0xF7);
  // No lists yet: the message is taken without harm.
  VOD_MIDI_Module::MIDIExclRec(message);
  EXPECT_FALSE(Zaz_2_Module::PLAY_LIST[0]);

  // The store's lists are new ones each time; a 320-byte section changes nothing.
  Bytes store;
  for (const char *m : {"Vez 3   Data>", "<Vez 3   Data", "VEZ 3  pList>"}) {
    if (std::string(m) == "<Vez 3   Data") store.resize(store.size() + 4 * 524288, 1);
    // Each marker is exactly 13 characters, copied without its terminating zero. The filler for
    // the four 524288-byte blocks goes in just before the marker that closes the data.
    store.insert(store.end(), m, m + 13);
  }
  store.resize(store.size() + 320, 3);
  const char *close = "<VEZ 3  pList";
  store.insert(store.end(), close, close + 13);
  Zaz_2_Module::NewPlayLists();
  Zaz_2_Module::PLAY_LIST[1]->ChangeBnPr(3, 4, 5);
  // This second reference keeps the former list alive after the load has replaced it, so the two
  // can be compared.
  const auto old = Zaz_2_Module::PLAY_LIST[1];
  VOD_FileL_Module::PreLoad_User(store);
  for (const auto &list : Zaz_2_Module::PLAY_LIST) {
    ASSERT_TRUE(list);
    // Neither the 3s of the stored section nor the entry set above may appear here.
    EXPECT_EQ(list->RenderMe(), Bytes(80, 0));
  }
  EXPECT_NE(Zaz_2_Module::PLAY_LIST[1], old);
  EXPECT_EQ(old->GetBankNo(3), 4) << "a holder of the former list keeps it";

  VOD_MIDI_Module::MIDIExclRec(message);
  EXPECT_EQ(Zaz_2_Module::PLAY_LIST[0]->RenderMe(), Bytes(80, 0));
  EXPECT_GE(displayed, 1);
}

} // namespace
