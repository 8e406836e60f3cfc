// The rename dialog: its design, what each target code renames and sends,
// cut and padding of names, the category pop-up, Cancel, Escape and the close
// box, and the labels after a library rename.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <QtTest>

#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueMenus.h"
#include "ui/menus/renwin.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

namespace {
Bytes Pattern(int seed) {
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[i] = static_cast<std::uint8_t>((i * 3 + seed) % 128);
  b[P3_program::kCategory] = 4;
  return b;
}
} // namespace

class RenwinTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;
  std::vector<std::string> calls;
  std::vector<std::string> messages;
  bool outputOpen = true;
  int popupAnswer = -1;
  // What the test does once the dialog is up; it must close it.
  std::function<void(renwin &)> act;
  QString shownTitle, shownName;
  bool labelsShown = false;

  void Run(const std::function<void()> &prepare) {
    QTimer::singleShot(0, [this] {
      // A check that fails in here leaves: the dialog must not stay open.
      struct Closer {
        ~Closer() {
          if (renwin::Open()) renwin::Open()->close();
        }
      } closer;
      renwin *d = renwin::Open();
      QVERIFY(d && d->isVisible() && d->isModal());
      shownTitle = d->windowTitle();
      shownName = d->EText->text();
      labelsShown = d->Categ->isVisible() && d->Categ1->isVisible();
      QCOMPARE(d->EText->selectedText(), d->EText->text());
      act(*d);
    });
    prepare();
    QVERIFY(!renwin::Open()); // closing destroyed it
  }
  Bytes Joined() const {
    Bytes all;
    for (const Bytes &b : out) all.insert(all.end(), b.begin(), b.end());
    return all;
  }

private slots:
  void init() {
    Transport::ResetAll();
    DM::Reset();
    Declarations::BuildHeader();
    ResetModPopServices();
    out.clear();
    calls.clear();
    popupAnswer = -1;
    midiServices().Output = [this](const Bytes &b) {
      out.push_back(b);
      return true;
    };
    outputOpen = true;
    Module_MIDI::OutputOpen() = [this] { return outputOpen; }; // the wire above stands for an open port
    messages.clear();
    DM::services().ShowMessage = [this](const std::string &m) { messages.push_back(m); };
    DM::services().CategoryLabel = [](std::int64_t c) { return "Cat" + std::to_string(c); };
    DM::SetMenuPresenter([this](const MenuNode &, const PopupPlace &) { return popupAnswer; });
    editorViews().UpdateProgramBanks = [this](int bank) { calls.push_back("update " + std::to_string(bank)); };
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->SetData(Pattern(1));
    DM::EVL_EDIT->SetNameA("  Old Edit  ");
    DM::P3_PROG[2][5] = std::make_shared<P3_program>();
    DM::P3_PROG[2][5]->SetData(Pattern(2));
    // The slot as the synthesizer holds it (read in this run).
    SlotAnswers::Answered(2, 5);
  }
  void cleanup() {
    SlotAnswers::Now = [] { return SlotAnswers::Clock::now(); };
    DM::SetMenuPresenter(nullptr);
    Transport::ResetAll();
    Module_MIDI::Reset();
    DM::Reset();
  }

  void designAndTheEditBuffer() {
    act = [](renwin &d) {
      QCOMPARE(d.size(), QSize(291, 101));
      QCOMPARE(d.EText->geometry(), QRect(42, 14, 209, 23));
      QCOMPARE(d.Categ1->geometry(), QRect(40, 40, 111, 20));
      QCOMPARE(d.Categ1->text(), QStringLiteral("Program Category:"));
      QCOMPARE(d.Categ->geometry(), QRect(163, 40, 108, 20));
      QVERIFY(d.Categ->font().bold());
      QCOMPARE(d.PushButton1->geometry(), QRect(71, 68, 69, 22));
      QCOMPARE(d.PushButton2->geometry(), QRect(152, 68, 69, 22));
      QVERIFY(d.PushButton2->isDefault());
      QCOMPARE(d.Categ->text(), QStringLiteral("Cat4"));
      // Leading spaces typed are kept; Return presses OK.
      d.EText->setText(QStringLiteral("  Abc"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    };
    Run([] { renwin::Set_Rename(*DM::EVL_EDIT, 0, 0, "ED"); });
    QCOMPARE(shownTitle, QStringLiteral("Rename "));
    QCOMPARE(shownName, QStringLiteral("Old Edit"));
    QVERIFY(labelsShown);
    QCOMPARE(DM::EVL_EDIT->Name(), std::string("  Abc               "));
    QCOMPARE(Joined(), ZZZZZ::Format_P3_program_Edit(*DM::EVL_EDIT)); // one edit-buffer dump
  }

  void bankProgramCutPaddedCategorizedAndWrittenToItsSlot() {
    struct Case {
      QString typed;
      std::string stored;
    } cases[] = {
        {"Twenty-five characters!!", "Twenty-five characte"},
        {"Pad", "Pad                 "},
        {"", "                    "},
        {QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac Lead"), "Caf    Lead         "}, // one space per character
    };
    for (const Case &c : cases) {
      out.clear();
      calls.clear();
      popupAnswer = 11;
      act = [&](renwin &d) {
        QTest::mousePress(d.Categ, Qt::LeftButton); // the category pop-up
        QCOMPARE(d.Categ->text(), QStringLiteral("Cat11"));
        d.EText->setText(c.typed);
        QTest::mouseClick(d.PushButton2, Qt::LeftButton);
      };
      Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
      const DM::ProgramRef slot = DM::Slot(2, 5);
      QCOMPARE(slot->Name(), c.stored);
      QCOMPARE(slot->Cat(), std::int64_t(11));
      QCOMPARE(Joined(), ZZZZZ::Format_P3_program(*slot, 2, 5)); // one program dump, bank 2, program 5
      QCOMPARE(calls, std::vector<std::string>{"update 2"});
    }
  }

  // A bank program is renamed only by way of the synthesizer: without an
  // output the dialog does not open; an output gone while it is open keeps
  // the dialog up for Cancel. Nothing is stored or sent.
  void bankProgramWithoutAnOutput() {
    const Bytes before = DM::P3_PROG[2][5]->GetData();
    outputOpen = false;
    renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN");
    QVERIFY(!renwin::Open());
    QCOMPARE(messages, std::vector<std::string>{Module_MIDI::kNoOutput});

    outputOpen = true;
    messages.clear();
    act = [this](renwin &d) {
      d.EText->setText(QStringLiteral("Never Written"));
      outputOpen = false;
      QTest::mouseClick(d.PushButton2, Qt::LeftButton);
      QVERIFY(d.isVisible());
      QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    QCOMPARE(messages, std::vector<std::string>{Module_MIDI::kNoOutput});
    QCOMPARE(DM::P3_PROG[2][5]->GetData(), before);
    QVERIFY(out.empty());
  }

  // The slot is read again from the synthesizer while the dialog is open (the
  // right click that led here asked for it): the dialog shows the new
  // program's name and category, unless the user typed a name or chose a
  // category, and OK changes only those in the synthesizer's program.
  void bankProgramReadAgainWhileOpenIsTheOneRenamed() {
    struct Case {
      bool typeFirst, chooseFirst;
      QString shown;        // the name field once the answer is in
      std::string name;     // the name stored
      std::int64_t category;
    } cases[] = {
        {false, false, "From The Synth", "From The Synth 2    ", 7},
        {true, false, "Typed Before", "Typed Before 2      ", 7},
        {false, true, "From The Synth", "From The Synth 2    ", 11},
    };
    for (const Case &c : cases) {
      out.clear();
      popupAnswer = 11;
      auto answer = std::make_shared<P3_program>();
      answer->SetData(Pattern(9));
      answer->SetNameA("From The Synth");
      answer->SetCat(7);
      act = [&](renwin &d) {
        if (c.typeFirst) QTest::keyClicks(d.EText, QStringLiteral("Typed Before"));
        if (c.chooseFirst) QTest::mousePress(d.Categ, Qt::LeftButton);
        DM::P3_PROG[2][5] = answer; // the synthesizer's answer lands
        QTRY_COMPARE_WITH_TIMEOUT(d.Categ->text(), c.chooseFirst ? QStringLiteral("Cat11") : QStringLiteral("Cat7"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(d.EText->text(), c.shown, 2000);
        QTest::keyClick(d.EText, Qt::Key_End);
        QTest::keyClicks(d.EText, QStringLiteral(" 2"));
        QTest::mouseClick(d.PushButton2, Qt::LeftButton);
      };
      Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
      P3_program expected = *answer;
      expected.SetNameA(c.name);
      expected.SetCat(c.category);
      QCOMPARE(DM::P3_PROG[2][5]->GetData(), expected.GetData());
      QCOMPARE(Joined(), ZZZZZ::Format_P3_program(expected, 2, 5));
    }
  }

  // A slot the editor never read (the current row at start-up): the dialog
  // reads it as it opens and says so while the answer is on its way; OK
  // pressed meanwhile waits for it and changes only what the user changed in
  // the synthesizer's program; OK with nothing changed sends nothing.
  void bankProgramNeverReadIsReadAsTheDialogOpens() {
    std::vector<std::function<void()>> timers;
    DM::services().After = [&timers](std::int64_t, std::function<void()> run) { timers.push_back(std::move(run)); };
    const Bytes request{0xF0, 0x01, 0x31, 0x05, 0x01, 0x08, 0xF7};
    DM::P3_PROG[1][8] = std::make_shared<P3_program>();
    DM::P3_PROG[1][8]->SetData(Pattern(5));
    DM::P3_PROG[1][8]->SetNameA("Stored Copy");
    P3_program onSynth;
    onSynth.SetData(Pattern(6));
    onSynth.SetNameA("On The Synth");
    onSynth.SetCat(9);
    QString noteWhileWaiting;
    bool noteAfter = true;
    act = [&](renwin &d) {
      QCOMPARE(Joined(), request);
      for (QLabel *label : d.findChildren<QLabel *>())
        if (label->isVisible() && label->text().startsWith("Reading")) noteWhileWaiting = label->text();
      QTest::keyClicks(d.EText, QStringLiteral("Typed"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[1][8], 1, 8, "BN"); });
    QCOMPARE(noteWhileWaiting, QStringLiteral("Reading U2 P 09 from the synthesizer..."));
    QCOMPARE(Joined(), request); // nothing written before the answer
    QCOMPARE(SlotEdits::Held(), std::size_t(1));
    Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth, 1, 8));
    for (auto &run : std::exchange(timers, {})) run();
    P3_program expected = onSynth;
    expected.SetNameA("Typed");
    QCOMPARE(DM::P3_PROG[1][8]->GetData(), expected.GetData());
    Bytes all = request;
    const Bytes dump = ZZZZZ::Format_P3_program(expected, 1, 8);
    all.insert(all.end(), dump.begin(), dump.end());
    QCOMPARE(Joined(), all);
    QVERIFY(messages.empty());

    // Known now: OK with nothing changed sends nothing, and no note shows.
    out.clear();
    act = [&](renwin &d) {
      for (QLabel *label : d.findChildren<QLabel *>())
        if (label->geometry().top() == 0) noteAfter = label->isVisible();
      QTest::keyClick(d.EText, Qt::Key_Return);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[1][8], 1, 8, "BN"); });
    QVERIFY(!noteAfter);
    QVERIFY(out.empty());
  }

  // The synthesizer does not answer the dialog's reading of a slot it never
  // read, nor the reading sent once more: the dialog says so at once, and
  // shows the editor's copy. A known slot whose newer request (the right
  // click's) was lost holds OK until the slot is read once more: the rename
  // is written on that answer, or the user is told when none comes.
  void bankProgramWhoseAnswerIsLost() {
    // The test's clock starts from the real one, which the slot known at
    // init() was answered on.
    SlotAnswers::Clock::time_point now = SlotAnswers::Clock::now();
    std::multimap<SlotAnswers::Clock::time_point, std::function<void()>> timers;
    SlotAnswers::Now = [&now] { return now; };
    DM::services().After = [&](std::int64_t ms, std::function<void()> run) {
      timers.emplace(now + std::chrono::milliseconds(ms), std::move(run));
    };
    const auto pass = [&](std::int64_t ms) {
      const auto until = now + std::chrono::milliseconds(ms);
      while (!timers.empty() && timers.begin()->first <= until) {
        now = std::max(now, timers.begin()->first);
        auto run = std::move(timers.begin()->second);
        timers.erase(timers.begin());
        run();
      }
      now = until;
    };
    const auto note = [](renwin &d) {
      for (QLabel *label : d.findChildren<QLabel *>())
        if (label->isVisible() && label->geometry().top() == 0) return label->text();
      return QString();
    };
    DM::P3_PROG[1][8] = std::make_shared<P3_program>();
    DM::P3_PROG[1][8]->SetData(Pattern(5));
    DM::P3_PROG[1][8]->SetNameA("Stored Copy");
    QStringList notes;
    act = [&](renwin &d) {
      notes << note(d);
      pass(SlotAnswers::AwaitedMs + 500);
      QCoreApplication::processEvents();
      notes << note(d);
      pass(SlotAnswers::AwaitedMs + 500);
      QTRY_VERIFY_WITH_TIMEOUT(note(d).contains("did not answer"), 2000);
      notes << note(d) << d.EText->text();
      QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[1][8], 1, 8, "BN"); });
    QCOMPARE(notes, (QStringList{"Reading U2 P 09 from the synthesizer...", "Reading U2 P 09 from the synthesizer...",
                                 "The synthesizer did not answer for U2 P 09.", "Stored Copy"}));
    QVERIFY(messages.empty());

    const Bytes request{0xF0, 0x01, 0x31, 0x05, 0x02, 0x05, 0xF7};
    for (const bool answers : {true, false}) {
      out.clear();
      messages.clear();
      SlotAnswers::Answered(2, 5);
      MIDI_Module::Send_sysex(request); // the right click's request, whose answer is lost
      act = [&](renwin &d) {
        QTest::keyClicks(d.EText, answers ? QStringLiteral("Renamed") : QStringLiteral("Not Sent"));
        QTest::keyClick(d.EText, Qt::Key_Return);
      };
      Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
      QCOMPARE(SlotEdits::Held(), std::size_t(1));
      pass(SlotAnswers::AwaitedMs + 500);
      QCOMPARE(out, (std::vector<Bytes>{request, request})); // asked once more
      P3_program onSynth;
      onSynth.SetData(Pattern(7));
      if (answers) {
        Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth, 2, 5));
        pass(0);
        onSynth.SetNameA("Renamed");
        Bytes all = request;
        all.insert(all.end(), request.begin(), request.end());
        const Bytes dump = ZZZZZ::Format_P3_program(onSynth, 2, 5);
        all.insert(all.end(), dump.begin(), dump.end());
        QCOMPARE(Joined(), all);
        QVERIFY(messages.empty());
      } else {
        pass(SlotAnswers::AwaitedMs + 500);
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(messages, (std::vector<std::string>{"The synthesizer did not answer for U3 P 06: the new name was "
                                                     "not sent, and the slot keeps what it held."}));
      }
      QCOMPARE(SlotEdits::Held(), std::size_t(0));
    }

    // A slot never read whose right click's own request is lost: the dialog
    // waits for that request, reads the slot once more when it is given up,
    // and shows the program that second reading brings.
    const Bytes clicked{0xF0, 0x01, 0x31, 0x05, 0x01, 0x09, 0xF7};
    DM::P3_PROG[1][9] = std::make_shared<P3_program>();
    DM::P3_PROG[1][9]->SetData(Pattern(8));
    DM::P3_PROG[1][9]->SetNameA("Old Nine");
    out.clear();
    messages.clear();
    MIDI_Module::Send_sysex(clicked);
    notes.clear();
    act = [&](renwin &d) {
      notes << note(d) << d.EText->text();
      pass(SlotAnswers::AwaitedMs + 500);
      QCoreApplication::processEvents();
      notes << note(d);
      QCOMPARE(out, (std::vector<Bytes>{clicked, clicked}));
      P3_program onSynth;
      onSynth.SetData(Pattern(9));
      onSynth.SetNameA("Second Reading");
      Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth, 1, 9));
      pass(0);
      QTRY_COMPARE_WITH_TIMEOUT(d.EText->text(), QStringLiteral("Second Reading"), 2000);
      notes << note(d);
      // The slot is the user's latest choice: the edit buffer (the top strip
      // and the panels) shows it, as the click's own answer would have.
      QCOMPARE(DM::EVL_EDIT->GetData(), onSynth.GetData());
      QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[1][9], 1, 9, "BN"); });
    QCOMPARE(notes, (QStringList{"Reading U2 P 10 from the synthesizer...", "Old Nine",
                                 "Reading U2 P 10 from the synthesizer...", ""}));
    QVERIFY(messages.empty());
  }

  void cancelEscapeAndTheCloseBoxChangeNothing() {
    const Bytes before = DM::P3_PROG[2][5]->GetData();
    popupAnswer = 20;
    act = [](renwin &d) {
      QTest::mousePress(d.Categ, Qt::LeftButton);
      d.EText->setText(QStringLiteral("Changed"));
      QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    // Escape typed in the name cancels, as Cancel does.
    bool closed = false;
    act = [&closed](renwin &d) {
      QTest::mousePress(d.Categ, Qt::LeftButton);
      d.EText->setText(QStringLiteral("Changed"));
      QTest::keyClick(d.EText, Qt::Key_Escape);
      closed = !d.isVisible();
      if (!closed) d.close();
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    QVERIFY(closed);
    act = [](renwin &d) {
      d.EText->setText(QStringLiteral("Changed"));
      d.close();
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    // A dismissed pop-up leaves the category as it was.
    popupAnswer = -1;
    act = [](renwin &d) {
      QTest::mousePress(d.Categ, Qt::LeftButton);
      QCOMPARE(d.categX, std::int64_t(4));
      QCOMPARE(d.Categ->text(), QStringLiteral("Cat4"));
      d.close();
    };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    QCOMPARE(DM::P3_PROG[2][5]->GetData(), before);
    QVERIFY(out.empty());
  }

  // A received name (C9h, the control byte 05h, NUL padding) shown and
  // confirmed with Return as it is keeps its bytes, whatever the target; the
  // edit buffer goes to the synthesizer with them.
  void aNameLeftAsShownKeepsItsBytes() {
    std::string name("ODD\xC9\x05NM2", 8);
    name.resize(20, '\0');
    ModPopServices &s = modPopServices();
    P3_program snap, phan;
    snap.SetData(Pattern(3));
    phan.SetData(Pattern(4));
    snap.SetNameA(name);
    phan.SetNameA(name);
    s.SnapPrg = [&](std::int64_t) { return &snap; };
    s.SnapList = [](std::int64_t) {};
    s.PhantomSlot = [&](std::int64_t) { return &phan; };
    s.get_Name = [&](std::int64_t, std::int64_t) { return name; };
    s.set_Name = [this](std::int64_t, std::int64_t, const std::string &) { calls.push_back("set"); };
    DM::EVL_EDIT->SetNameA(name);
    const Bytes edit = DM::EVL_EDIT->GetData();
    act = [](renwin &d) { QTest::keyClick(d.EText, Qt::Key_Return); };
    const std::vector<std::pair<const char *, std::function<void()>>> targets = {
        {"edit buffer", [] { renwin::Set_Rename(*DM::EVL_EDIT, 0, 0, "ED"); }},
        {"library record", [] { renwin::Set_RenameLib(3, 12, "LL"); }},
        {"snapshot", [&snap] { renwin::Set_Rename(snap, 0, 7, "SN"); }},
        {"Phantom slot", [] { renwin::Set_RenamePhan(9); }},
    };
    for (const auto &[what, open] : targets) {
      shownName.clear();
      Run(open);
      QVERIFY2(shownName == QString::fromLatin1("ODD\xC9NM2"), what); // 05h shows as nothing
    }
    QCOMPARE(DM::EVL_EDIT->GetData(), edit);
    QCOMPARE(Joined(), ZZZZZ::Format_P3_program_Edit(*DM::EVL_EDIT));
    QVERIFY(calls.empty());
    QCOMPARE(snap.Name(), name);
    QCOMPARE(phan.Name(), name);
  }

  void libraryRecordsSnapshotsAndPhantomSlots() {
    ModPopServices &s = modPopServices();
    std::string libName = "  Lib Record         ";
    s.get_Name = [&](std::int64_t cat, std::int64_t i) {
      calls.push_back("get " + std::to_string(cat) + " " + std::to_string(i));
      return libName;
    };
    s.set_Name = [&](std::int64_t cat, std::int64_t i, const std::string &name) {
      calls.push_back("set " + std::to_string(cat) + " " + std::to_string(i) + " '" + name + "'");
    };
    s.DISPLAY_CATS = [&] { calls.push_back("cats"); };
    P3_program snap, phan;
    snap.SetData(Pattern(3));
    phan.SetData(Pattern(4));
    s.SnapPrg = [&](std::int64_t i) { return i == 7 ? &snap : nullptr; };
    s.SnapList = [&](std::int64_t i) { calls.push_back("row " + std::to_string(i)); };
    s.PhantomSlot = [&](std::int64_t i) { return i == 9 ? &phan : nullptr; };

    // A library record: no category labels, its category untouched, nothing sent.
    act = [](renwin &d) {
      d.EText->setText(QStringLiteral("Renamed"));
      QTest::mouseClick(d.PushButton2, Qt::LeftButton);
    };
    Run([] { renwin::Set_RenameLib(3, 12, "LL"); });
    QCOMPARE(shownName, QStringLiteral("Lib Record"));
    QVERIFY(!labelsShown);
    QCOMPARE(calls, (std::vector<std::string>{"get 3 12", "set 3 12 'Renamed             '", "cats"}));
    // The next bank-program rename shows both labels again.
    act = [](renwin &d) { d.close(); };
    Run([] { renwin::Set_Rename(*DM::P3_PROG[2][5], 2, 5, "BN"); });
    QVERIFY(labelsShown);

    // A snapshot: name and category, its row redrawn, nothing sent.
    calls.clear();
    popupAnswer = 2;
    act = [](renwin &d) {
      QTest::mousePress(d.Categ, Qt::LeftButton);
      d.EText->setText(QStringLiteral("Snap One"));
      QTest::mouseClick(d.PushButton2, Qt::LeftButton);
    };
    Run([&] { renwin::Set_Rename(snap, 0, 7, "SN"); });
    QCOMPARE(snap.trimName(), std::string("Snap One"));
    QCOMPARE(snap.Cat(), std::int64_t(2));
    QCOMPARE(calls, std::vector<std::string>{"row 7"});

    // A Phantom slot keeps the typed name (no category is offered).
    act = [](renwin &d) {
      d.EText->setText(QStringLiteral("Phantom Lead"));
      QTest::mouseClick(d.PushButton2, Qt::LeftButton);
    };
    Run([] { renwin::Set_RenamePhan(9); });
    QVERIFY(!labelsShown);
    QCOMPARE(phan.trimName(), std::string("Phantom Lead"));
    QCOMPARE(phan.Cat(), std::int64_t(4));
    QVERIFY(out.empty());
    // No program in the slot: no dialog.
    renwin::Set_RenamePhan(10);
    QVERIFY(!renwin::Open());
  }
};

QTEST_MAIN(RenwinTest)
#include "renwin_test.moc"
