// The BANKS view against the simulated Vez 3 through the private JACK server:
// a click on a row selects that program on the synthesizer (bank select,
// program change, request) and its answer is stored byte for byte; with a slow
// synthesizer the last answer wins, with a silent one the editor's copy stays
// and nothing is said; an exchange of two slots swaps them on the synthesizer;
// the play lists arrive whole and come back whole on request.
#include "support/KeptDrag.h"
#include "support/DrawnText.h"
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SlotEdits.h"
#include "core/midi/SlotAnswers.h"
#include "platform/toolkit/Dialogs.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/CatBankCont.h"
#include "ui/banks/PlayListCont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/Commands.h"
#include "ui/menus/renwin.h"
#include "ui/transfer/WinPrgSend.h"
#include "platform/toolkit/PopupMenu.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QGuiApplication>
#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace PF = vez3::ui::P3_FunctionsModule;

namespace {
using sim::ToBytes;
} // namespace

class BanksTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  QStringList shown;
  int renameSlot = 10;

  ui::PRBK_cont &panel() { return w->PRBK(); }
  List_Box_Class &list(int i) { return *panel().BankHolder().PBGrid(i); }
  void click(int bank, int row) {
    List_Box_Class &l = list(bank);
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }
  static Bytes ours(int bank, int program) { return sim::EditorSlot(bank, program); }
  sim::Program synthSlot(int bank, int program) { return sim::SynthSlot(rig, bank, program); }
  void PutInSynth(int bank, int program, const sim::Program &p) { sim::PutInSynth(rig, bank, program, p); }
  void rightClick(int bank, int row) {
    List_Box_Class &l = list(bank);
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }
  void dropOnRow(int bank, int row) {
    List_Box_Class &target = list(bank);
    target.scrollToItem(target.item(row, 0));
    QWidget *vp = target.viewport();
    const QPoint at(20, target.rowViewportPosition(row) + 10);
    QDragEnterEvent enter(at, Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &drop);
  }
  static void UseCopyBuffer() {
    if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    Library_Module::Install();
  }

  // What the row shows, the bank store holds and the user store is written
  // with for a slot of bank U3.
  void expectSlotIs(int slot, const sim::Program &p, const QString &name, const QString &notShown) {
    QCOMPARE(ours(2, slot), ToBytes(p));
    QStringList drawn;
    QTRY_VERIFY2_WITH_TIMEOUT((drawn = sim::DrawnTexts(*list(2).viewport())).contains(QStringLiteral("U3 P %1").arg(slot + 1)),
                              qPrintable(drawn.join(" | ")), 5000);
    QVERIFY2(std::any_of(drawn.begin(), drawn.end(), [&name](const QString &t) { return t.contains(name); }),
             qPrintable(drawn.join(" | ")));
    QVERIFY2(std::none_of(drawn.begin(), drawn.end(), [&notShown](const QString &t) { return t.contains(notShown); }),
             qPrintable(drawn.join(" | ")));
    const Bytes store = VOD_FileL_Module::Save_Synth_All_Banks();
    const std::size_t at = 13 + std::size_t(2 * 128 + slot) * 4096;
    QCOMPARE(Bytes(store.begin() + std::ptrdiff_t(at), store.begin() + std::ptrdiff_t(at + 4096)), ToBytes(p));
  }
  // The synthesizer sends the slot's program unasked, as the instrument does
  // when its user stores a program.
  void sendUnasked(int slot) {
    sim::Message dump;
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      dump = rig.Synth().Synth().ProgramDump(2, slot);
    }
    rig.Synth().Send(dump);
  }
  // Rename chosen from the slot's row menu (its program shown as `shown`),
  // the new name typed and Return pressed: the synthesizer's program
  // `onSynth` as it is to be once renamed.
  sim::Program renameFromRowMenu(int slot, const QString &shown, const QString &name, const sim::Program &onSynth) {
    sim::ChooseInPopup(QStringLiteral("Rename ") + shown);
    sim::AnswerModal<ui::renwin>([&name](ui::renwin &d) {
      d.EText->selectAll();
      QTest::keyClicks(d.EText, name);
      QTest::keyClick(d.EText, Qt::Key_Return);
    });
    rightClick(2, slot);
    sim::Program renamed = onSynth;
    const sim::Program named = sim::SimVez3::Named(0, name.toStdString());
    std::copy(named.begin() + 321, named.begin() + 341, renamed.begin() + 321);
    return renamed;
  }
  // The synthesizer's answers for the slot so far, and its requests.
  int answersLeft(int slot) {
    std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
    const auto &left = rig.Synth().AnswersLeft;
    return int(std::count_if(left.begin(), left.end(), [slot](const auto &a) { return a.slot == 2 * 128 + slot; }));
  }
  int requestsArrived(int slot) {
    std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
    const auto &in = rig.Synth().RequestsArrived;
    return int(std::count_if(in.begin(), in.end(), [slot](const auto &r) { return r.slot == 2 * 128 + slot; }));
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditorKeepingBoxes(rig, shown, error);
    QVERIFY2(w, error.c_str());
    ObjectDrag::SetStarter(&sim::KeepDrag);
    // The editor's own pop-up menus and the commands their items run.
    InstallPopupMenu();
    ui::InstallCommands();
    // No store files in the test's home: the eight banks come from the shipped factory store.
    sim::LoadShippedBankStore();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) QVERIFY(DM::Slot(b, p));
    PF::OrganizeEdit(ContentViews::kBank);
    QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    QCOMPARE(list(1).rowCount(), 128);
  }

  // The first thing after the start: the current row, U1 P 01, was never
  // read, and the bank store is older than the synthesizer. Rename from its
  // row menu, confirmed at once, reads the slot (the menu itself asks for
  // nothing on the current row) and changes only the name of the
  // synthesizer's own program, 1.5 s later.
  void theFirstRenameAfterTheStartChangesOnlyTheName() {
    const sim::Program onSynth = synthSlot(0, 0);
    QVERIFY(ours(0, 0) != ToBytes(onSynth));
    rig.Synth().Delay = 1500;
    shown.clear();
    const QString stored = QString::fromStdString(DM::Slot(0, 0)->trimName());
    bool early = false;
    sim::ChooseInPopup(QStringLiteral("Rename ") + stored);
    sim::AnswerModal<ui::renwin>([&early, this](ui::renwin &d) {
      early = ours(0, 0) != ToBytes(synthSlot(0, 0));
      d.EText->selectAll();
      QTest::keyClicks(d.EText, QStringLiteral("First Rename"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    });
    rightClick(0, 0);
    sim::Program expected = onSynth;
    const sim::Program named = sim::SimVez3::Named(0, "First Rename");
    std::copy(named.begin() + 321, named.begin() + 341, expected.begin() + 321);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(0, 0), expected, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(expected), 2000);
    rig.Synth().Delay = 0;
    QVERIFY2(early, "the dialog was answered after the synthesizer's answer landed");
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  void aClickSelectsTheProgramOnTheSynthesizerAndStoresItsAnswer() {
    click(1, 2);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEdit(), synthSlot(1, 2), 5000); // bank select and program change
    QTRY_COMPARE_WITH_TIMEOUT(ours(1, 2), ToBytes(synthSlot(1, 2)), 5000); // its answer
    QCOMPARE(DM::EVL_EDIT->GetData(), ToBytes(synthSlot(1, 2)));
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(1));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(2));
  }

  void withASlowSynthesizerTheLastAnswerWins() {
    rig.Synth().Delay = 700;
    click(1, 3);
    click(1, 4);
    QTRY_COMPARE_WITH_TIMEOUT(ours(1, 4), ToBytes(synthSlot(1, 4)), 8000);
    // Every answer is in: the earlier click's too.
    QTRY_VERIFY_WITH_TIMEOUT(SlotAnswers::ReadingOf(1, 3) == SlotAnswers::Reading::Known &&
                                 SlotAnswers::ReadingOf(1, 4) == SlotAnswers::Reading::Known,
                             8000);
    QCOMPARE(DM::EVL_EDIT->GetData(), ToBytes(synthSlot(1, 4)));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(4));
    rig.Synth().Delay = 0;
  }

  // Looked at once the click's request was given up, when anything would be
  // said (the time the synthesizer is given shortened for the test).
  void aSilentSynthesizerLeavesTheEditorsCopyAndNothingIsSaid() {
    rig.Synth().Silent = true;
    SlotAnswers::AwaitedMs = 1500;
    shown.clear();
    const Bytes before = ours(1, 6);
    click(1, 6);
    QTRY_VERIFY_WITH_TIMEOUT(SlotAnswers::ReadingOf(1, 6) == SlotAnswers::Reading::Unanswered, 10000);
    SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    QCOMPARE(DM::EVL_EDIT->GetData(), before);
    QCOMPARE(ours(1, 6), before);
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    rig.Synth().Silent = false;
  }

  // The editor never read either slot (its store is the shipped one, older
  // than the synthesizer): both are read, and the synthesizer's own programs
  // change places.
  void anExchangeSwapsTheSlotsOnTheSynthesizer() {
    const Bytes a = ToBytes(synthSlot(0, 3)), b = ToBytes(synthSlot(1, 9));
    QVERIFY(a != ours(0, 3) && b != ours(1, 9));
    QVERIFY(panel().BankHolder().PBGrid_DragRow(0, 3));
    QVERIFY(sim::StartedDrag());
    dropOnRow(1, 9);
    QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(0, 3)), b, 8000);
    QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(1, 9)), a, 8000);
    QCOMPARE(ours(0, 3), b);
    QCOMPARE(ours(1, 9), a);
  }

  // The press that starts a drag reads the slot from the synthesizer; dropped
  // before its answer landed onto a slot never read, the exchange reads that
  // one too, waits for both and swaps the synthesizer's own programs.
  void aDragDroppedBeforeTheAnswerSwapsTheSynthesizersPrograms() {
    const sim::Program atA = sim::SimVez3::Named(8900, "Synth A"), atB = sim::SimVez3::Named(8901, "Synth B");
    sim::PutInEditorStore(0, 40, sim::SimVez3::Named(8902, "Stale A"));
    sim::PutInEditorStore(1, 41, sim::SimVez3::Named(8903, "Stale B")); // never read: read too
    PutInSynth(0, 40, atA);
    PutInSynth(1, 41, atB);
    rig.Synth().Delay = 1500;
    click(0, 40);
    QVERIFY(panel().BankHolder().PBGrid_DragRow(0, 40));
    dropOnRow(1, 41);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(1, 41), atA, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(0, 40), atB, 5000);
    rig.Synth().Delay = 0;
    QTest::qWait(500); // nothing late undoes it
    QCOMPARE(ours(1, 41), ToBytes(atA));
    QCOMPARE(ours(0, 40), ToBytes(atB));
  }

  // A right click on a row that is not the current program selects it, and
  // the synthesizer's answer replaces the slot while the row's menu is open:
  // the captions follow it, and Rename and Copy take the synthesizer's program.
  void aRowMenuNamesAndActsOnTheProgramTheSynthesizerHolds() {
    UseCopyBuffer();
    sim::PutInEditorStore(2, 3, sim::SimVez3::Named(8100, "Init Pluck"));
    PutInSynth(2, 3, sim::SimVez3::Named(8200, "Edited On The Synth"));
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);

    QStringList seen;
    sim::ChooseInPopup(QStringLiteral("Rename Edited On The Synth"), &seen);
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      d.EText->setText(QStringLiteral("Renamed By Us"));
      d.PushButton2->click();
    });
    rightClick(2, 3);
    QCOMPARE(seen.value(0), QStringLiteral("Copy Edited On The Synth"));
    // Only the 20 name bytes of the synthesizer's own program changed.
    const sim::Program renamed = sim::SimVez3::Named(8200, "Renamed By Us");
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, 3), renamed, 5000);
    QCOMPARE(ours(2, 3), ToBytes(renamed));

    sim::ChooseInPopup(QStringLiteral("Copy Renamed By Us"), &seen);
    rightClick(2, 3);
    const Library_Class &lib = *NewLibrary_Module::PLIB;
    QCOMPARE(lib.COPY_COUNT, std::int64_t(1));
    QCOMPARE(lib.COPY[0].GetData(), ToBytes(renamed));
    // Pasted into another slot, through the Send window's OK.
    sim::ChooseInPopup(QStringLiteral("Paste Renamed By Us"), &seen);
    sim::AnswerModal<ui::WinPrgSendWindow>([](ui::WinPrgSendWindow &send) { send.PushOK->click(); });
    rightClick(2, 4);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, 4), renamed, 8000);
    QCOMPARE(ours(2, 4), ToBytes(renamed));
  }

  // Paste chosen before a slow synthesizer answered the right click: the
  // Send window's question says it waits, then names the program the
  // synthesizer holds in the slot once the answer lands.
  void thePasteQuestionNamesTheSynthesizersProgramOnceItLands() {
    UseCopyBuffer();
    NewLibrary_Module::PLIB->copy_Add_OneProgram(*DM::Slot(0, 1), true);
    sim::PutInEditorStore(2, 50, sim::SimVez3::Named(8010, "Stale Target"));
    PutInSynth(2, 50, sim::SimVez3::Named(8011, "Synth Target"));
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);
    rig.Synth().Delay = 1500;
    QString asked, answered;
    bool noteWhileWaiting = false, noteAfter = true;
    sim::ChooseInPopup(QStringLiteral("Paste ") + QString::fromStdString(DM::Slot(0, 1)->trimName()));
    sim::AnswerModal<ui::WinPrgSendWindow>([&](ui::WinPrgSendWindow &send) {
      const auto note = [&send] {
        for (QLabel *label : send.findChildren<QLabel *>())
          if (label->text().startsWith("Reading U3 P 51")) return label->isVisible();
        return false;
      };
      asked = send.Label_B->text();
      noteWhileWaiting = note();
      QTRY_VERIFY_WITH_TIMEOUT(send.Label_B->text().contains("Synth Target"), 8000);
      answered = send.Label_B->text();
      noteAfter = note();
      send.PushCAN->click();
    });
    rightClick(2, 50);
    rig.Synth().Delay = 0;
    QCOMPARE(asked, QStringLiteral("U3 Prog 51 Stale Target in the Bank?"));
    QVERIFY(noteWhileWaiting);
    QCOMPARE(answered, QStringLiteral("U3 Prog 51 Synth Target in the Bank?"));
    QVERIFY(!noteAfter);
  }

  // Rename chosen before a slow synthesizer answered: the dialog shows the
  // synthesizer's program once it lands, and OK renames that one.
  void aRenameChosenBeforeTheAnswerRenamesTheSynthesizersProgram() {
    sim::PutInEditorStore(2, 6, sim::SimVez3::Named(8300, "Init Bell"));
    PutInSynth(2, 6, sim::SimVez3::Named(8400, "Bell On The Synth"));
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);
    rig.Synth().Delay = 700;
    QStringList seen;
    sim::ChooseInPopup(QStringLiteral("Rename Init Bell"), &seen);
    QString followed;
    sim::AnswerModal<ui::renwin>([&followed, this](ui::renwin &d) {
      QTRY_COMPARE_WITH_TIMEOUT(ours(2, 6), ToBytes(synthSlot(2, 6)), 8000);
      QTRY_COMPARE_WITH_TIMEOUT(d.EText->text(), QStringLiteral("Bell On The Synth"), 2000);
      followed = d.EText->text();
      QTest::keyClick(d.EText, Qt::Key_End);
      QTest::keyClicks(d.EText, QStringLiteral(" 2"));
      d.PushButton2->click();
    });
    rightClick(2, 6);
    rig.Synth().Delay = 0;
    QCOMPARE(followed, QStringLiteral("Bell On The Synth"));
    const sim::Program renamed = sim::SimVez3::Named(8400, "Bell On The Synth 2");
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, 6), renamed, 5000);
    QCOMPARE(ours(2, 6), ToBytes(renamed));
  }

  // Over a MIDI cable a program's answer takes about 1.5 s. A Rename confirmed
  // at once, before the answer to the right click's reading has landed, waits
  // for it and changes only the name of the synthesizer's own program; so does
  // a category chosen in the dialog, and a name left as it is keeps its bytes.
  void aRenameConfirmedAtOnceWaitsForTheSynthesizersAnswer_data() {
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<QString>("change");
    QTest::newRow("0.3 s late") << 300 << "name";
    QTest::newRow("1.5 s late") << 1500 << "name";
    QTest::newRow("3 s late") << 3000 << "name";
    QTest::newRow("1.5 s late, category in the dialog") << 1500 << "dialog category";
    QTest::newRow("1.5 s late, category column") << 1500 << "column category";
  }
  void aRenameConfirmedAtOnceWaitsForTheSynthesizersAnswer() {
    QFETCH(int, lateMs);
    QFETCH(QString, change);
    const bool typeName = change == "name";
    const int slot = renameSlot++;
    sim::PutInEditorStore(2, slot, sim::SimVez3::Named(8500 + slot, "Old Copy"));
    sim::Program onSynth = sim::SimVez3::Named(8600 + slot, "On The Synth");
    onSynth[322] = 0xC9; // name bytes received as they came, which no typing gives
    onSynth[324] = 0x05;
    onSynth[341] = 3;
    PutInSynth(2, slot, onSynth);
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);
    shown.clear();
    rig.Synth().Delay = lateMs;
    bool early = false;
    if (change == "column category") {
      // A click in the row's category column selects it and offers the categories.
      sim::ChooseInPopup(QString::fromStdString(DM::services().CategoryLabel(7)));
      List_Box_Class &l = list(2);
      l.scrollToItem(l.item(slot, 0));
      QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(l.width() - 50, l.rowViewportPosition(slot) + 30));
      early = ours(2, slot) != ToBytes(synthSlot(2, slot));
    } else {
      sim::ChooseInPopup(QStringLiteral("Rename Old Copy"));
      sim::AnswerModal<ui::renwin>([&early, typeName, this, slot](ui::renwin &d) {
        early = ours(2, slot) != ToBytes(synthSlot(2, slot));
        if (typeName) {
          d.EText->selectAll();
          QTest::keyClicks(d.EText, QStringLiteral("Quick Name"));
        } else {
          d.SetCategory(7);
        }
        QTest::keyClick(d.EText, Qt::Key_Return);
      });
      rightClick(2, slot);
    }
    sim::Program expected = onSynth;
    if (typeName) {
      const sim::Program named = sim::SimVez3::Named(0, "Quick Name");
      std::copy(named.begin() + 321, named.begin() + 341, expected.begin() + 321);
    } else {
      expected[341] = 7;
    }
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, slot), expected, lateMs + 8000);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, slot), ToBytes(expected), 2000);
    rig.Synth().Delay = 0;
    QVERIFY2(early, "the dialog was answered after the synthesizer's answer landed");
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // Copy and Save chosen from the row's menu before the answer landed take the
  // program the synthesizer answered.
  void copyAndSaveChosenAtOnceTakeTheSynthesizersProgram() {
    UseCopyBuffer();
    const sim::Program onSynth = sim::SimVez3::Named(8700, "Copied On The Synth");
    sim::PutInEditorStore(2, 20, sim::SimVez3::Named(8701, "Stale Copy"));
    PutInSynth(2, 20, onSynth);
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);
    Bytes saved;
    auto &save = editorViews().SaveSingleProgramAs;
    const auto keep = save;
    save = [&saved](const Bytes &dump, const std::string &) { saved = dump; };
    rig.Synth().Delay = 1500;
    sim::ChooseInPopup(QStringLiteral("Copy Stale Copy"));
    rightClick(2, 20);
    click(0, 0);
    sim::ChooseInPopup(QStringLiteral("Save Stale Copy"));
    rightClick(2, 20);
    QTRY_VERIFY_WITH_TIMEOUT(!saved.empty(), 10000);
    rig.Synth().Delay = 0;
    save = keep;
    P3_program answered;
    answered.SetData(ToBytes(onSynth));
    QCOMPARE(saved, ZZZZZ::Format_P3_program_Edit(answered));
    QTRY_COMPARE_WITH_TIMEOUT(NewLibrary_Module::PLIB->COPY[0].GetData(), ToBytes(onSynth), 5000);
    QCOMPARE(NewLibrary_Module::PLIB->COPY_COUNT, std::int64_t(1));
  }

  // A synthesizer that does not answer the reading: the held name is not sent,
  // the slot keeps what it held on both sides, and the user is told.
  void aRenameHeldForASilentSynthesizerIsNotSentAndSaid() {
    const std::int64_t awaited = SlotAnswers::AwaitedMs;
    SlotAnswers::AwaitedMs = 1500;
    const sim::Program onSynth = sim::SimVez3::Named(8800, "Kept On The Synth");
    sim::PutInEditorStore(2, 30, sim::SimVez3::Named(8801, "Kept Here"));
    PutInSynth(2, 30, onSynth);
    click(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 0), ToBytes(synthSlot(0, 0)), 5000);
    const Bytes before = ours(2, 30);
    shown.clear();
    // The wait is over when the message shows: the busy pointer is down.
    bool busyAtMessage = false;
    SetDialogAnswerer([this, &busyAtMessage](const QString &kind, const QString &text) {
      shown << kind + ": " + text;
      busyAtMessage = busyAtMessage || QGuiApplication::overrideCursor();
      return DialogAnswer{};
    });
    rig.Synth().Silent = true;
    sim::ChooseInPopup(QStringLiteral("Rename Kept Here"));
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      QTest::keyClicks(d.EText, QStringLiteral("X"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    });
    rightClick(2, 30);
    // Read once more before the user is told.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    sim::KeepBoxes(shown);
    QVERIFY(!busyAtMessage);
    QVERIFY(!QGuiApplication::overrideCursor());
    rig.Synth().Silent = false;
    SlotAnswers::AwaitedMs = awaited;
    QCOMPARE(shown.join("; "), QStringLiteral("message: The synthesizer did not answer for U3 P 31: the new name "
                                              "was not sent, and the slot keeps what it held."));
    QCOMPARE(synthSlot(2, 30), onSynth);
    QCOMPARE(ours(2, 30), before);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // A slot the editor knows, chosen again with its answer lost on the way
  // (and changed on the synthesizer since it was known): Rename, confirmed
  // while the answer is awaited, asks for the slot once more and changes the
  // name of the program that answer brings, without a word to the user.
  void aRenameOnAKnownSlotWhoseAnswerWasLostIsWrittenOnTheNextAnswer() {
    const std::int64_t awaited = SlotAnswers::AwaitedMs;
    SlotAnswers::AwaitedMs = 2000;
    PutInSynth(2, 40, sim::SimVez3::Named(8900, "Known Once"));
    click(2, 40);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, 40), ToBytes(synthSlot(2, 40)), 5000);
    click(2, 41);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, 41), ToBytes(synthSlot(2, 41)), 5000);
    const sim::Program changed = sim::SimVez3::Named(8901, "Known Once");
    PutInSynth(2, 40, changed); // made on the instrument meanwhile
    shown.clear();
    rig.Synth().DropAnswerForSlot = 2 * 128 + 40;
    click(2, 40);
    sim::ChooseInPopup(QStringLiteral("Rename Known Once"));
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      QTest::keyClicks(d.EText, QStringLiteral("Renamed Again"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    });
    rightClick(2, 40);
    QCOMPARE(SlotEdits::Held(), std::size_t(1));
    sim::Program expected = changed;
    const sim::Program named = sim::SimVez3::Named(0, "Renamed Again");
    std::copy(named.begin() + 321, named.begin() + 341, expected.begin() + 321);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, 40), expected, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, 40), ToBytes(expected), 2000);
    SlotAnswers::AwaitedMs = awaited;
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // A program of the slot that the synthesizer made before a rename reached
  // it lands after the rename was written: the row and the store the quit
  // saves keep the new name, which the synthesizer holds. It lands so when
  // the instrument sends the slot unasked right after the click (the click's
  // own answer then comes 8 s later), and when the synthesizer answers 12 s
  // late (the click's request given up at 10 s and the slot read again: the
  // rename is written on the first answer, the second is older than it).
  void anAnswerMadeBeforeARenameNeverPutsTheOldNameBack_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("unasked");
    QTest::newRow("an unasked dump right after the click") << 50 << 8000 << true;
    QTest::newRow("answers 12 s late") << 51 << 12000 << false;
  }
  void anAnswerMadeBeforeARenameNeverPutsTheOldNameBack() {
    QFETCH(int, slot);
    QFETCH(int, lateMs);
    QFETCH(bool, unasked);
    const sim::Program onSynth = sim::SimVez3::Named(9000 + slot, "Made Before");
    sim::PutInEditorStore(2, slot, sim::SimVez3::Named(9100 + slot, "Older Copy"));
    PutInSynth(2, slot, onSynth);
    // The slot's row in view, where the user clicks it.
    list(2).verticalScrollBar()->setValue(slot - 5);
    // The synthesizer answers in order: once its answer to a click of the
    // test's own has left, every request before it was dealt with.
    {
      std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
      rig.Synth().RequestsArrived.clear();
      rig.Synth().AnswersLeft.clear();
    }
    click(0, 3);
    const auto answeredFirst = [this] {
      std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
      const auto &left = rig.Synth().AnswersLeft;
      return std::any_of(left.begin(), left.end(), [](const auto &a) { return a.slot == 3; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(answeredFirst() && SlotEdits::Held() == 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ours(0, 3), ToBytes(synthSlot(0, 3)), 5000);
    // The slot's programs that reach the editor, counted as they come in.
    int came = 0;
    const auto trace = midiServices().TraceSysex;
    midiServices().TraceSysex = [trace, &came, slot](const Bytes &m, bool received) {
      if (received && m.size() == kProgramDumpSize && m[3] == 0x02 && m[4] == 2 && m[5] == slot) ++came;
      if (trace) trace(m, received);
    };
    const auto restore = qScopeGuard([this, trace] {
      midiServices().TraceSysex = trace;
      rig.Synth().Delay = 0;
    });
    shown.clear();
    rig.Synth().Delay = lateMs;
    if (unasked) {
      click(2, slot);
      sendUnasked(slot);
      QTRY_COMPARE_WITH_TIMEOUT(ours(2, slot), ToBytes(onSynth), 5000);
    }
    const sim::Program renamed = renameFromRowMenu(
        slot, unasked ? QStringLiteral("Made Before") : QStringLiteral("Older Copy"), QStringLiteral("Renamed Late"),
        onSynth);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, slot), renamed, 3 * lateMs + 10000);
    // Every answer the synthesizer made for the slot has come in (and the
    // instrument's own dump).
    QTRY_VERIFY2_WITH_TIMEOUT(
        came == requestsArrived(slot) + (unasked ? 1 : 0),
        qPrintable(QStringLiteral("%1 programs came for %2 requests").arg(came).arg(requestsArrived(slot))),
        3 * lateMs + 10000);
    QVERIFY2(came >= 2, qPrintable(QStringLiteral("%1 programs came").arg(came)));
    expectSlotIs(slot, renamed, QStringLiteral("Renamed Late"), QStringLiteral("Made Before"));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // The instrument's user stores a new program in a slot the editor renamed,
  // and the instrument sends it unasked: the row, the store the quit saves
  // and a Copy from the row's menu take it, with answers at once and 8 s late.
  void aProgramTheInstrumentStoresAfterARenameIsTaken_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("lateMs");
    QTest::newRow("answers at once") << 60 << 0;
    QTest::newRow("answers 8 s late") << 61 << 8000;
  }
  void aProgramTheInstrumentStoresAfterARenameIsTaken() {
    QFETCH(int, slot);
    QFETCH(int, lateMs);
    UseCopyBuffer();
    const sim::Program onSynth = sim::SimVez3::Named(9200 + slot, "Before Rename");
    sim::PutInEditorStore(2, slot, sim::SimVez3::Named(9300 + slot, "Older Copy"));
    PutInSynth(2, slot, onSynth);
    list(2).verticalScrollBar()->setValue(slot - 5);
    shown.clear();
    const auto restore = qScopeGuard([this] { rig.Synth().Delay = 0; });
    rig.Synth().Delay = lateMs;
    click(2, slot);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, slot), ToBytes(onSynth), lateMs + 5000);
    const sim::Program renamed =
        renameFromRowMenu(slot, QStringLiteral("Before Rename"), QStringLiteral("Renamed Here"), onSynth);
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, slot), renamed, 2 * lateMs + 10000);
    // Every request for the slot answered before the instrument's user stores.
    QTRY_VERIFY_WITH_TIMEOUT(answersLeft(slot) == requestsArrived(slot) && SlotEdits::Held() == 0, 2 * lateMs + 10000);
    QCOMPARE(ours(2, slot), ToBytes(renamed));

    const sim::Program storedThere = sim::SimVez3::Named(9400 + slot, "Stored On Synth");
    PutInSynth(2, slot, storedThere);
    sendUnasked(slot);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, slot), ToBytes(storedThere), 5000);
    QCOMPARE(DM::EVL_EDIT->GetData(), ToBytes(storedThere));
    expectSlotIs(slot, storedThere, QStringLiteral("Stored On Synth"), QStringLiteral("Renamed Here"));
    // A Copy of the row copies it.
    sim::ChooseInPopup(QStringLiteral("Copy Stored On Synth"));
    rightClick(2, slot);
    QTRY_COMPARE_WITH_TIMEOUT(NewLibrary_Module::PLIB->COPY[0].GetData(), ToBytes(storedThere), lateMs + 5000);
    QTRY_VERIFY_WITH_TIMEOUT(answersLeft(slot) == requestsArrived(slot), lateMs + 5000);
    QCOMPARE(ours(2, slot), ToBytes(storedThere));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // The synthesizer answers at once but loses the answer to a click on a
  // row; 11 s later, the request given up and nothing answered since, the
  // user initializes the slot from the row's menu; then the instrument's
  // user stores a program there and the instrument sends it unasked. That
  // program may be the lost answer come late or the instrument's newer one:
  // the slot is read once more, and the row, the top strip and the store the
  // quit saves take what the synthesizer answers, the instrument's program.
  void aProgramTheInstrumentStoresAfterALostAnswerAndAnInitializeIsTaken() {
    const int slot = 80;
    sim::PutInEditorStore(2, slot, sim::SimVez3::Named(9600, "Older Copy"));
    PutInSynth(2, slot, sim::SimVez3::Named(9601, "Made Before"));
    list(2).verticalScrollBar()->setValue(slot - 5);
    shown.clear();
    const int asked = requestsArrived(slot);
    rig.Synth().DropAnswerForSlot = 2 * 128 + slot;
    click(2, slot);
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTRY_VERIFY_WITH_TIMEOUT(SlotAnswers::ReadingOf(2, slot) == SlotAnswers::Reading::Unanswered, 20000);
    if (sinceClick.elapsed() < 11000) QTest::qWait(int(11000 - sinceClick.elapsed()));

    // The right click on the row chosen asks for nothing.
    sim::ChooseInPopup(QStringLiteral("Initialize "));
    rightClick(2, slot);
    QTRY_VERIFY_WITH_TIMEOUT(DM::Slot(2, slot)->trimName() == "Basic Program", 5000);
    const Bytes initialized = ours(2, slot);
    QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(2, slot)), initialized, 5000);
    QCOMPARE(requestsArrived(slot) - asked, 1);

    const sim::Program storedThere = sim::SimVez3::Named(9602, "Stored On Synth");
    PutInSynth(2, slot, storedThere);
    sendUnasked(slot);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, slot), ToBytes(storedThere), 10000);
    QCOMPARE(requestsArrived(slot) - asked, 2);
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), ToBytes(storedThere), 5000);
    expectSlotIs(slot, storedThere, QStringLiteral("Stored On Synth"), QStringLiteral("Basic Program"));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // Paste chosen from the row's menu while the right click's request waits
  // for a synthesizer that answers 12 s late, OK given while the Send
  // window's question still reads the slot: the paste is written at once and
  // the slot is not read for it. The click's answer, made before the paste,
  // comes once the editor has given the request up: it might as well be the
  // instrument's newer program, so the slot is read once more, and what the
  // synthesizer answers, the paste, is taken. The older program never shows
  // in the row nor goes into the store.
  void aPasteWhileTheClicksRequestWaitsIsNeverUndone() {
    UseCopyBuffer();
    const int slot = 70;
    const sim::Program pasted = sim::SimVez3::Named(9500, "Pasted Here");
    P3_program copy;
    copy.SetData(ToBytes(pasted));
    NewLibrary_Module::PLIB->copy_Add_OneProgram(copy, true);
    sim::PutInEditorStore(2, slot, sim::SimVez3::Named(9501, "Older Copy"));
    PutInSynth(2, slot, sim::SimVez3::Named(9502, "Made Before"));
    list(2).verticalScrollBar()->setValue(slot - 5);
    shown.clear();
    const auto restore = qScopeGuard([this] { rig.Synth().Delay = 0; });
    rig.Synth().Delay = 12000;
    const int asked = requestsArrived(slot);
    // What the row's slot holds, looked at every 50 ms from the paste on.
    bool written = false, olderSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (ours(2, slot) == ToBytes(pasted)) written = true;
      else if (written) olderSeen = true;
    });
    watch.start(50);
    sim::ChooseInPopup(QStringLiteral("Paste Pasted Here"));
    sim::AnswerModal<ui::WinPrgSendWindow>([](ui::WinPrgSendWindow &send) {
      const QList<QLabel *> labels = send.findChildren<QLabel *>();
      QVERIFY(std::any_of(labels.begin(), labels.end(),
                          [](QLabel *l) { return l->isVisible() && l->text().startsWith("Reading U3 P 71"); }));
      send.PushOK->click();
    });
    // Once the click's answer reaches the editor, the synthesizer answers at once.
    const auto trace = midiServices().TraceSysex;
    midiServices().TraceSysex = [this, trace, slot](const Bytes &m, bool received) {
      if (received && m.size() == kProgramDumpSize && m[3] == 0x02 && m[4] == 2 && m[5] == slot) rig.Synth().Delay = 0;
      if (trace) trace(m, received);
    };
    const auto untrace = qScopeGuard([trace] { midiServices().TraceSysex = trace; });
    rightClick(2, slot);
    QTRY_VERIFY_WITH_TIMEOUT(written, 5000);
    // The synthesizer takes the paste once it has answered the click.
    QTRY_COMPARE_WITH_TIMEOUT(synthSlot(2, slot), pasted, 20000);
    // The click's answer comes 12 s after it, and the slot is read once more.
    QTRY_VERIFY_WITH_TIMEOUT(requestsArrived(slot) - asked == 2 && answersLeft(slot) == requestsArrived(slot), 20000);
    QTest::qWait(500); // the answer's way from the synthesizer's port into the editor
    watch.stop();
    QCOMPARE(requestsArrived(slot) - asked, 2);
    QVERIFY(!olderSeen);
    expectSlotIs(slot, pasted, QStringLiteral("Pasted Here"), QStringLiteral("Made Before"));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // The play lists go to the synthesizer as one whole message, and the one it
  // keeps comes back whole on request.
  void playListsSentArriveWholeAndComeBack() {
    ui::PlayListCont &pl = *panel().CatBank().PlayListC();
    pl.BUT_list(1)->Clicked();
    pl.BUT_send()->Clicked();
    const Bytes sent = MIDI_Module::MakePlayListSysex();
    QCOMPARE(sent.size(), std::size_t(325));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
          return Bytes(rig.Synth().Synth().PlayList.begin(), rig.Synth().Synth().PlayList.end()) == sent;
        }(),
        5000);
    // Asked for (5D), the synthesizer sends the play lists it keeps back whole.
    std::vector<Bytes> loaded;
    auto load = midiServices().PlayListLoad;
    midiServices().PlayListLoad = [&](int list, const Bytes &block) {
      loaded.push_back(block);
      if (load) load(list, block);
    };
    VOD_MIDI_Module::Dump_Request(93, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), std::size_t(4), 5000);
    midiServices().PlayListLoad = load;
    QCOMPARE(loaded[0], Bytes(sent.begin() + 4, sent.begin() + 4 + 320));
  }

  void cleanupTestCase() {
    ObjectDrag::SetStarter(nullptr);
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(BanksTest)
#include "Banks_test.moc"
