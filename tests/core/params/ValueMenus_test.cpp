/*
 * Tests the popup menus that offer parameter values: the tree that is built, the tag each item
 * carries, and the value that comes back after a choice. The Menu_ and Pop functions show a tree
 * through the presenter set in Declaration_Module and turn the chosen tag into a result, with -1
 * for a dismissed menu. FakeScreen takes the presenter's place and follows a path of texts, so a
 * whole choice runs without a window. The category tests go on to the edit buffer, the program
 * store and the outgoing MIDI message. Presenter and services are global, so they have to be put
 * back after use.
 */
#include "core/midi/MidiServices.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueMenus.h"
#include "core/params/ValueTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vez3;
using Kind = MenuNode::Kind;

namespace {

// Stands in for the screen: remembers what was shown and where, and picks the
// item found along `path` (submenu titles, then the item's text), or nothing.
struct FakeScreen {
    // An empty path plays a user who closes the menu without choosing.
    std::vector<std::string> path;
    int shown = 0;
    PopupPlace place;

    FakeScreen() {
        // The callback holds a pointer to this object, so it must not outlive it. The destructor
        // removes it for that reason.
        Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &at) {
            ++shown;
            place = at;
            const MenuNode *node = &root;
            for (const std::string &step : path) {
                const MenuNode *next = nullptr;
                for (const MenuNode &child : node->children)
                    if (child.text == step && child.kind != Kind::Separator) {
                        next = &child;
                        break;
                    }
                // A step that isn't found counts as a dismissal, so a misspelt path shows up as -1
                // in the test.
                if (next == nullptr)
                    return -1;
                node = next;
            }
            // A path that stops at a submenu returns that submenu's own tag, not a value.
            return path.empty() ? -1 : node->tag;
        });
    }
    ~FakeScreen() { Declaration_Module::SetMenuPresenter(nullptr); }
};

// Lists one level of the menu, with "-" for a separator whatever its text is.
std::vector<std::string> Texts(const MenuNode &menu) {
    std::vector<std::string> out;
    for (const MenuNode &n : menu.children)
        out.push_back(n.kind == Kind::Separator ? "-" : n.text);
    return out;
}

std::vector<int> Tags(const MenuNode &menu) {
    std::vector<int> out;
    for (const MenuNode &n : menu.children)
        out.push_back(n.tag);
    return out;
}

// Every value the menu offers, submenus included.
std::multiset<int> Values(const MenuNode &menu) {
    // A multiset keeps repeats, so a value that is offered twice is noticed.
    std::multiset<int> out;
    for (const MenuNode &n : menu.children) {
        if (n.kind == Kind::Submenu) {
            // A submenu must not carry a value, or opening it could be taken for a choice.
            EXPECT_EQ(n.tag, MenuNode::kNoTag) << n.text;
            auto sub = Values(n);
            out.insert(sub.begin(), sub.end());
        } else if (n.kind == Kind::Item) {
            out.insert(n.tag);
        }
    }
    return out;
}

} // namespace

TEST(ListMenu, SeparatorsAndSkippedTextsKeepIndexes) {
    const std::vector<std::string> texts = {"First", "-", "", "Second"};
    const MenuNode menu = Program_Module::ListMenu(texts);
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"First", "-", "Second"}));
    // Tags are the list index plus 1, and a skipped text still uses up its index. "Second" is at
    // index 3 and has tag 4, though it is the third entry shown.
    EXPECT_EQ(Tags(menu), (std::vector<int>{1, -1, 4}));

    FakeScreen screen;
    screen.path = {"Second"};
    // PopMenu takes the 1 off again, so the caller gets an index into its own list.
    EXPECT_EQ(Program_Module::PopMenu(texts, 10, 20), 3);
    EXPECT_FALSE(screen.place.atMouse);
    EXPECT_EQ(screen.place.x, 10);
    EXPECT_EQ(screen.place.y, 20);
    screen.path = {"First"};
    // Index 0 is a real choice, so callers have to compare with -1 and can't test for zero.
    EXPECT_EQ(Program_Module::PopMenu(texts, 0, 0), 0);
    screen.path = {};
    EXPECT_EQ(Program_Module::PopMenu(texts, 0, 0), -1);
    // Nothing to choose from: no menu, no choice.
    const int shownBefore = screen.shown;
    EXPECT_EQ(Program_Module::PopMenu({"", ""}, 0, 0), -1);
    EXPECT_EQ(Program_Module::PopMenu({}, 0, 0), -1);
    EXPECT_EQ(screen.shown, shownBefore);
}

TEST(ListMenu, SameTextsAreToldApartByIndex) {
    FakeScreen screen;
    screen.path = {"Twin"};
    // The fake takes the first "Twin", whose tag 2 gives index 1. The result comes from the tag,
    // as a search by text could not tell the two apart.
    EXPECT_EQ(Program_Module::PopMenu({"x", "Twin", "Twin"}, 0, 0), 1);
}

TEST(ValueMenu, FlatMenusFollowTheParametersRange) {
    struct Case {
        int offset;
        std::size_t items;
        const char *first;
        const char *last;
    };
    // Every flat label of the catalogue: the values of its range, never beyond.
    const Case cases[] = {
        {303, 66, "0", "65"},          // SCALE
        {348, 5, "Up", "Random"},      // MODE
        {349, 3, "1 Octave", "3 Octaves"},
        {352, 4, "0", "3"},            // REPEATS
        {351, 8, "Half Note", "64th"},
        {39, 4, "Fixed Rate", "Fixed Time A"},
        {105, 16, "32 Steps", "1/16 Step"},
        {96, 5, "Triangle", "Random"},
        {42, 25, "OFF", "2 Octaves"},
        {299, 3, "Low Note", "Last Note"}, // KEY MODE: never "Paraphonic"
        {57, 3, "4-Pole OTA", "State Var"},
        {422, 3, "Normal", "Trigger"},
        {424, 6, "Keyboard", "CV 4"},
        {423, 4, "Forward", "Random"},
        {41, 13, "OFF", "1 Octave"},
        {71, 9, "OFF", "ROTAR SPKR"},
        {81, 10, "OFF", "SUPER PLATE"},
    };
    Zaz_2_Module::Load_P12_Parameters();
    for (const Case &c : cases) {
        const ParamDef &p = *Zaz_2_Module::Par(c.offset);
        SCOPED_TRACE(c.offset);
        // Label id and range both come from the catalogue, so this also fails if a definition
        // there changes.
        const MenuNode menu = Zaz_2_Module::ValueMenu(p.Param, p.Min, p.Max);
        ASSERT_EQ(menu.children.size(), c.items);
        EXPECT_EQ(menu.children.front().text, c.first);
        EXPECT_EQ(menu.children.back().text, c.last);
        for (std::size_t i = 0; i < menu.children.size(); ++i) {
            EXPECT_EQ(menu.children[i].kind, Kind::Item);
            // Here the tag is the value itself, without the 1 that ListMenu adds.
            EXPECT_EQ(menu.children[i].tag, p.Min + static_cast<int>(i));
        }
    }
}

TEST(ValueMenu, FlatMenuEndsAtTheFirstValueWithoutText) {
    // Names that aren't set stay empty, so index 3 is the gap at which the menu has to end.
    Zaz_2_Module::WaveNameList names;
    names[0] = "OFF";
    names[1] = "Saw";
    names[2] = "SSaw";
    names[4] = "Tri";   // after a gap: not offered
    Zaz_2_Module::SetWaveNames(&names);
    EXPECT_EQ(Texts(Zaz_2_Module::ValueMenu(767, 0, 69)), (std::vector<std::string>{"OFF", "Saw", "SSaw"}));
    // Takes the local list back before it goes out of scope. Without a list the same label id has
    // no texts, and its menu is empty.
    Zaz_2_Module::SetWaveNames(nullptr);
    EXPECT_TRUE(Zaz_2_Module::ValueMenu(767, 0, 69).children.empty());
    EXPECT_TRUE(Zaz_2_Module::ValueMenu(13, 0, 100).children.empty());
    // Plain numbers stop at 100 whatever the range.
    EXPECT_EQ(Zaz_2_Module::ValueMenu(0, 0, 255).children.size(), 101u);
}

TEST(ValueMenu, ParameterMenuReturnsTheChosenValue) {
    FakeScreen screen;
    screen.path = {"State Var"};
    // The arguments are label id, two shifts from the mouse position, and the range. "State Var"
    // is the third text of a range starting at 0, hence 2.
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(26, 20, 0, 0, 2), 2);
    EXPECT_TRUE(screen.place.atMouse);
    EXPECT_EQ(screen.place.shiftX, 20);
    screen.path = {};
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(26, 0, 0, 0, 2), -1);
    // The dispatch to the menus of their own.
    screen.path = {"64 steps"};
    // This menu has values as tags, so "64 steps" returns 64 and not a position in the list.
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(31, 0, 0, 1, 64), 64);
    screen.path = {"OSCILLATORS", "Noise"};
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(17, 0, 0, 0, 46), 4);
    screen.path = {"MIDI 2 CC CHN", "MIDI 2 CC 1"};
    // Ids 77 and 7 lead to two destination menus with the same values but different names: "MIDI 2
    // CC 1" here, "MIDI 2 CC Chn 16" below. The group starts at 156, so its sixteenth entry is
    // 171.
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(77, 0, 0, 0, 171), 156);
    screen.path = {"MIDI 2 CC CHN", "MIDI 2 CC Chn 16"};
    EXPECT_EQ(Zaz_2_Module::Menu_Parameter(7, 0, 0, 0, 172), 171);
}

TEST(ValueMenu, LabelMenuOffersTheRangeOfTheLabelsWithItsId) {
    FakeScreen screen;
    Zaz_2_Module::Load_P12_Parameters();
    struct Case {
        int id;
        std::size_t items;
        int lastTag;
    };
    const Case cases[] = {
        {0, 66, 65},    // SCALE, 0-65, not the numbers to 100
        {19, 3, 2},     // KEY MODE stops before "Paraphonic"
        {161, 13, 12},
        {13, 0, -1},    // no label carries it, and it has no texts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The screen has no path yet, so the result is -1 for all four ids. What was built is read
        // from BaseMenu instead.
        EXPECT_EQ(Zaz_2_Module::Menu_OfLabel(c.id), -1);
        const MenuNode &shown = Declaration_Module::BaseMenu;
        // In the last case BaseMenu must be empty although the case before left 13 items in it, so
        // a menu without entries has to replace the old one as well.
        ASSERT_EQ(shown.children.size(), c.items);
        if (c.items > 0) {
            EXPECT_EQ(shown.children.back().tag, c.lastTag);
        }
    }
    screen.path = {"OSCILLATORS", "Noise"};
    EXPECT_EQ(Zaz_2_Module::Menu_OfLabel(17), 4);
}

TEST(ValueMenu, ShownMenuBecomesTheBaseMenu) {
    FakeScreen screen;
    Zaz_2_Module::Menu_SeqLenght(0, 0);
    // Five fixed lengths and the submenu make six entries at the top level.
    EXPECT_EQ(Declaration_Module::BaseMenu.children.size(), 6u);
    Program_Module::PopMenu({"a"}, 0, 0);
    // The next menu replaces the earlier one completely and isn't added to it.
    EXPECT_EQ(Texts(Declaration_Module::BaseMenu), (std::vector<std::string>{"a"}));
}

TEST(SeqLengthMenu, FiveLengthsAndAStepsSubmenu) {
    const MenuNode menu = Zaz_2_Module::SeqLengthMenu();
    EXPECT_EQ(Texts(menu),
              (std::vector<std::string>{"4 steps", "8 steps", "16 steps", "32 steps", "64 steps", "Steps"}));
    EXPECT_EQ(Tags(menu), (std::vector<int>{4, 8, 16, 32, 64, -1}));
    const MenuNode &steps = menu.children.back();
    ASSERT_EQ(steps.kind, Kind::Submenu);
    // The submenu offers all lengths from 1 to 64, so the five shortcuts occur in it a second time
    // with the same tags.
    ASSERT_EQ(steps.children.size(), 64u);
    EXPECT_EQ(steps.children.front().text, "1");
    EXPECT_EQ(steps.children.back().text, "64");
    EXPECT_EQ(steps.children.back().tag, 64);

    FakeScreen screen;
    screen.path = {"Steps", "1"};
    // "Steps" and "1" are two path steps: the value comes from the item inside the submenu.
    EXPECT_EQ(Zaz_2_Module::Menu_SeqLenght(0, 0), 1);
}

TEST(SourceMenu, EverySourceOnceInAscendingOrder) {
    const MenuNode menu = Zaz_2_Module::SourceMenu();
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{
                               "Off", "OSCILLATORS", "LFO", "ENVELOPES", "SLIDERS", "CONTROLLERS",
                               "Velocity", "Note Number", "Random", "DC", "Audio Out", "Ext Audio In",
                               "Env Follow", "Peak hold", "CV INPUTS", "SEQ TRACK"}));
    std::multiset<int> all;
    for (int v = 0; v <= 46; ++v)
        all.insert(v);
    // Equal multisets mean that none of the 47 sources is missing and none appears twice.
    EXPECT_EQ(Values(menu), all);
    // Walking the tree in order gives the values in ascending order, each with its name.
    int expected = 0;
    // A std::function, because the lambda has to call itself by name for the submenus.
    std::function<void(const MenuNode &)> walk = [&](const MenuNode &n) {
        for (const MenuNode &c : n.children) {
            if (c.kind == Kind::Submenu) {
                walk(c);
                continue;
            }
            // The counter runs on across submenu borders, so the tree read from top to bottom is
            // the plain list 0 to 46. A group that was moved would break the sequence.
            EXPECT_EQ(c.tag, expected);
            EXPECT_EQ(c.text, Zaz_2_Module::ValDes_Sources(c.tag));
            ++expected;
        }
    };
    walk(menu);
    EXPECT_EQ(Texts(menu.children[3]),
              (std::vector<std::string>{"Envel LPF", "Envel VCA", "Envel AUX 1", "Envel AUX 2"}));

    FakeScreen screen;
    screen.path = {"SEQ TRACK", "Seq Track 16"};
    // The sixteen tracks are the last sources, 31 to 46.
    EXPECT_EQ(Zaz_2_Module::Menu_Sources(0, 0), 46);
    screen.path = {"Off"};
    EXPECT_EQ(Zaz_2_Module::Menu_Sources(0, 0), 0);
    screen.path = {};
    EXPECT_EQ(Zaz_2_Module::Menu_Sources(0, 0), -1);
}

TEST(DestinationMenu, SubmenusInTheirOwnOrderOfferingZeroTo171) {
    for (bool sequencer : {false, true}) {
        SCOPED_TRACE(sequencer);
        const MenuNode menu =
            sequencer ? Zaz_2_Module::SeqDestinationMenu() : Zaz_2_Module::DestinationMenu();
        EXPECT_EQ(Texts(menu), (std::vector<std::string>{
                                   "Off", "OSCILLATORS", "MIXER", "FILTER", "EFFECTS", "LFO",
                                   "ENVELOPE", "MODULATION", "EXTERNAL CV", "MIDI 1 NOTE",
                                   "MIDI 2 NOTE", "MIDI 1 CC CHN", "MIDI 2 CC CHN"}));
        // The submenus hold 174 items, and "Off" makes 175. That is the 172 values from 0 to 171
        // plus three that are offered twice.
        const std::vector<std::size_t> sizes = {0, 20, 9, 5, 8, 8, 20, 32, 8, 16, 16, 16, 16};
        for (std::size_t i = 0; i < sizes.size(); ++i)
            EXPECT_EQ(menu.children[i].children.size(), sizes[i]) << i;
        // MIXER is not one unbroken run: it goes from 22 straight to 28.
        EXPECT_EQ(Tags(menu.children[2]), (std::vector<int>{18, 19, 20, 21, 22, 28, 29, 30, 31}));

        std::multiset<int> all;
        for (int v = 0; v <= 171; ++v)
            all.insert(v);
        for (int v : {18, 19, 20})
            all.insert(v);   // the oscillator levels stand under OSCILLATORS and MIXER
        EXPECT_EQ(Values(menu), all);

        const auto names = sequencer ? Zaz_2_Module::ValDes_SeqDestination : Zaz_2_Module::ValDes_Destination;
        // "Off" has no children, so the inner loop passes over it and compares just the items
        // inside submenus.
        for (const MenuNode &sub : menu.children)
            for (const MenuNode &item : sub.children)
                EXPECT_EQ(item.text, names(item.tag));
    }
    EXPECT_EQ(Zaz_2_Module::DestinationMenu().children[11].children[0].text, "MIDI 1 CC Chn 1");
    // The sequencer's menu names the MIDI 2 controllers without "Chn", which is why the two menus
    // need separate name functions.
    EXPECT_EQ(Zaz_2_Module::SeqDestinationMenu().children[12].children[0].text, "MIDI 2 CC 1");

    FakeScreen screen;
    screen.path = {"MIXER", "Osc 2 Level"};
    EXPECT_EQ(Zaz_2_Module::Menu_Destination(0, 0), 19);
    screen.path = {"OSCILLATORS", "Osc 2 Level"};
    // Both ways to the oscillator level must give the same value, 19.
    EXPECT_EQ(Zaz_2_Module::Menu_Destination(0, 0), 19);
    screen.path = {"MIDI 1 NOTE", "MIDI 1 Note Chn 1"};
    // The four MIDI groups of 16 fill the end of the range: 172 - 64 = 108 is the first note
    // channel of MIDI 1, and MIDI 2 notes run from 124 to 139.
    EXPECT_EQ(Zaz_2_Module::Menu_Destination(0, 0), 108);
    screen.path = {"MIDI 2 NOTE", "MIDI 2 Note Chn 16"};
    EXPECT_EQ(Zaz_2_Module::Menu_SeqDestination(0, 0), 139);
    screen.path = {};
    EXPECT_EQ(Zaz_2_Module::Menu_Destination(0, 0), -1);
}

class CategoryMenu : public ::testing::Test {
protected:
    void SetUp() override {
        Declaration_Module::Reset();
        Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
        Declaration_Module::EVL_EDIT->SetData(Bytes(4096, 0));
        // Bank 5, program 7 is the one slot filled here, and the "BN" tests use it.
        Declaration_Module::P3_PROG[5][7] = std::make_shared<P3_program>();
        Declaration_Module::P3_PROG[5][7]->SetData(Bytes(4096, 0));
        // An open output that takes every message.
        Module_MIDI::OutputOpen() = [this] { return outputOpen; };
        // Reports success without sending, so the tests read the finished message from
        // MIDIOutXBuffer.
        midiServices().Output = [](const Bytes &) { return true; };
        Declaration_Module::services().ShowMessage = [this](const std::string &m) { messages.push_back(m); };
        // The slot as the synthesizer holds it (read in this run).
        SlotAnswers::Answered(5, 7);
    }
    void TearDown() override {
        // The services set above capture this fixture and the slot answers are global, so all of
        // it is cleared before the next test.
        SlotAnswers::Reset();
        Declaration_Module::Reset();
        ResetMidiServices();
        Module_MIDI::Reset();
    }
    std::vector<std::string> messages;
    bool outputOpen = true;
};

TEST_F(CategoryMenu, TwentySixCategoriesUnderTheirCurrentNames) {
    Declaration_Module::services().CategoryLabel = [](std::int64_t c) {
        // One renamed category is enough to show that the texts are asked for when the menu is
        // built.
        return c == 3 ? std::string("Renamed") : "Cat " + std::to_string(c);
    };
    const MenuNode menu = Declaration_Module::CategoryMenu();
    ASSERT_EQ(menu.children.size(), 26u);
    for (int c = 0; c < 26; ++c)
        EXPECT_EQ(menu.children[static_cast<std::size_t>(c)].tag, c);
    EXPECT_EQ(menu.children[3].text, "Renamed");
    EXPECT_EQ(menu.children[25].text, "Cat 25");
}

TEST_F(CategoryMenu, ChoiceGoesToItsContext) {
    FakeScreen screen;
    screen.path = {"Keys"};
    // The dialogs take the choice themselves; nothing is sent.
    EXPECT_EQ(Declaration_Module::PopCatMenu("RN", 0, 0), 1);
    EXPECT_EQ(Declaration_Module::PopCatMenu("WR", 0, 0), 1);
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.empty());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Cat(), 0);

    // The edit buffer and a bank slot take it and go to the synthesizer.
    screen.path = {"Pads"};
    EXPECT_EQ(Declaration_Module::PopCatMenu("ED", 0, 0), 24);
    // A copy, since the bank slot further down writes its message to the same buffer.
    const Bytes edit = Declaration_Module::MIDIOutXBuffer;
    ASSERT_EQ(edit.size(), kEditBufferDumpSize);
    EXPECT_EQ(edit[3], kCmdEditBufferDump);
    // The category is program byte 341. The message is packed, so it has to be unpacked before
    // that offset means anything.
    EXPECT_EQ(VOD_Zip::UnPackData(edit)[341], 24);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Cat(), 24);

    // Holding the old program keeps it alive, so the new one can't get the same address and the
    // comparison of pointers below is meaningful.
    const auto before = Declaration_Module::P3_PROG[5][7];
    screen.path = {"Keys"};
    Declaration_Module::PopCatMenu("BN", 5, 7);
    const Bytes slot = Declaration_Module::MIDIOutXBuffer;
    ASSERT_EQ(slot.size(), kProgramDumpSize);
    // A program message carries bank and program number ahead of the data, and they must name the
    // slot that was clicked.
    EXPECT_EQ(slot[4], 5);
    EXPECT_EQ(slot[5], 7);
    EXPECT_EQ(VOD_Zip::UnPackData(slot)[341], 1);
    // The store's slot holds a new program with the new category.
    EXPECT_NE(Declaration_Module::P3_PROG[5][7], before);
    EXPECT_EQ(Declaration_Module::P3_PROG[5][7]->Cat(), 1);
}

// Without an output a bank slot's category menu does not open: the slot
// would take a category the synthesizer never got.
TEST_F(CategoryMenu, BankSlotWithoutAnOutputIsRefusedBeforeTheMenu) {
    outputOpen = false;
    FakeScreen screen;
    screen.path = {"Keys"};
    // Taken by value, so that a change to the slot can't alter the copy it is compared with.
    const Bytes before = Declaration_Module::P3_PROG[5][7]->GetData();
    EXPECT_EQ(Declaration_Module::PopCatMenu("BN", 5, 7), -1);
    // The -1 alone could also mean a dismissed menu. That nothing was shown proves the refusal
    // came first.
    EXPECT_EQ(screen.shown, 0);
    EXPECT_EQ(messages, std::vector<std::string>{Module_MIDI::kNoOutput});
    EXPECT_EQ(Declaration_Module::P3_PROG[5][7]->GetData(), before);
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.empty());
}

TEST_F(CategoryMenu, DismissedMenuChangesAndSendsNothing) {
    FakeScreen screen;
    // The slot is answered and the output open, so "BN" gets as far as the menu here and its -1
    // comes from the dismissal.
    for (const char *context : {"RN", "WR", "ED", "BN"})
        EXPECT_EQ(Declaration_Module::PopCatMenu(context, 5, 7), -1);
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.empty());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Cat(), 0);
    EXPECT_EQ(Declaration_Module::P3_PROG[5][7]->Cat(), 0);
}
