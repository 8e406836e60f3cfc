// Drops on a real X server with a window manager (an Xvfb and an openbox of
// the test's own), against the simulated Vez 3, made with the mouse through
// the X server (XTEST) as a user makes them: files dragged from another
// program (the drag source, in the role of a file manager, whose window is
// the active one as its drag starts), several at once, and the editor's own
// drags between its lists, all of them carried by the X server's drag and
// drop protocol.
// - a bank file dropped on the librarian's bank list loads that bank, which
//   the librarian's Transmit then puts into the synthesizer whole; a file of
//   another kind there is refused;
// - programs dragged from the librarian's bank list onto the library's list
//   join its category; a library file dropped there is loaded, one with bytes
//   before its marker too, the user told what was left out;
// - a program file dropped on the parameter area reaches the synthesizer's
//   edit buffer;
// - an all-banks file dropped on a bank list of the main window opens the
//   Bank Loader with its banks;
// - programs dragged from one window of the editor onto a list of another,
//   which is not the active one, are taken there: bank programs onto a
//   Phantom bank, Phantom programs onto the library;
// - what a drop on the Phantom window has to say (its refusal, its question,
//   the synthesizer's silence) stands over the Phantom window, not over the
//   librarian the drag came from;
// - a bank collection file dropped on the library's list, the Phantom program
//   list or the parameter area is told with where it loads;
// - every drop target answers the other program before it says a word: a
//   table of file kinds, whole and cut short, copy and move offered, checked
//   against the answer while the pointer is over the target, at the drag's
//   end and at the drop, and what the user is told after it;
// - a program file dropped by a program that ends as it lets go is taken; one
//   from a program that hands over no file is refused, and the user told.
// Of several files dropped at once the first is taken.
#include "support/ProgramImages.h"
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SlotEdits.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/SysexClass.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ReadingNote.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/LibraryInstall.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/generators/panels/LinkedTable.h"
#include "ui/generators/panels/SndMutCont.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"
#include "ui/transfer/M_TRN.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "x11/Drags.h"
#include "x11/UserOnX.h"
#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

Bytes Record(int seed, const std::string &name) { return sim::ToBytes(sim::HeldProgram(seed, name)); }

// A program as the editor keeps it once taken in (a category above 25 read as 0).
Bytes Taken(const Bytes &record) {
  P3_program p;
  p.SetData(record);
  p.RepairCategory();
  return p.GetData();
}

// 128 programs named after the bank file they come from.
std::vector<Bytes> BankOf(int seed, const std::string &name) {
  std::vector<Bytes> programs;
  for (int i = 0; i < 128; ++i) programs.push_back(Record(seed + i, name + " " + std::to_string(i)));
  return programs;
}

} // namespace

class DropsTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  xtest::UserOnX user;
  xtest::Keyboard &x = user.x;
  ui::EditXWindow *&w = user.w;
  QTemporaryDir tmp;
  QStringList shown; // messages and questions, answered at once

  // Where the drag source stands: beside the editor's windows, at the
  // screen's bottom right.
  static QPoint sourceAt() { return QPoint(2600, 1150); }

  QString write(const QString &name, const Bytes &bytes) {
    const QString path = tmp.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  QString writeBank(const QString &name, const std::vector<Bytes> &programs) {
    Bytes file;
    for (std::size_t i = 0; i < programs.size(); ++i) {
      P3_program p;
      p.SetData(programs[i]);
      const Bytes dump = ZZZZZ::Format_P3_program(p, 0, std::int64_t(i));
      file.insert(file.end(), dump.begin(), dump.end());
    }
    return write(name, file);
  }

  void spaced() { user.Spaced(); }
  void clickAt(QPoint p) { user.ClickAt(p); }
  void click(QWidget *widget) { user.Click(widget); }

  // The synthesizer's bank holds the programs.
  bool synthHolds(int bank, const std::vector<Bytes> &programs) {
    for (std::size_t p = 0; p < programs.size(); ++p)
      if (sim::ToBytes(sim::SynthSlot(rig, bank, int(p))) != programs[p]) return false;
    return true;
  }

  // A drag with the mouse from `from` (on the screen) onto `target` at `at`,
  // after `pressed` has seen the press when given; false with the failure
  // recorded.
  bool drag(QPoint from, QWidget *target, QPoint at, xtest::DragWatch &watch, const std::function<bool()> &pressed = {},
            const QString &more = {}) {
    spaced();
    std::string error;
    if (xtest::DragWithMouse(x, from, target->mapToGlobal(at), {pressed, [&] { return watch.Reached(target, at); }},
                             error))
      return true;
    const QPoint want = target->mapTo(target->window(), at);
    error += " (the target is at " + std::to_string(want.x()) + ", " + std::to_string(want.y()) + " of its window; " +
             watch.Last() + more.toStdString() + ")";
    QTest::qFail(error.c_str(), __FILE__, __LINE__);
    return false;
  }

  // What the other program was answered of a drag of files: while the
  // pointer was over the target (XdndStatus: "1 copy" it would be taken as a
  // copy, "0 none" not), how the drag ended as its toolkit reports it (0:
  // refused, 1: copied, 2: moved), and, when it was dropped, the target's
  // answer once it had handled the drop (XdndFinished: "1 move", "0 none"
  // ...; empty when there was no drop). The message boxes the editor showed
  // meanwhile, for real, are each held open until that last answer has come,
  // as a user reads a box: their texts, and whether one had to be closed
  // before the answer came (the answer waited on it).
  struct Answered {
    QString over;
    int dropped = -1;
    QString finished;
    QStringList boxes;
    bool answerWaitedOnABox = false;
  };

  // Files dragged from the other program (offering `offer`) onto `target`
  // at `at` and let go there; `told`: a message is awaited (10 s at most)
  // once the drag has been answered, else none may come (a moment's look).
  // False with the failure recorded.
  bool dropAnswered(const QStringList &files, QWidget *target, QPoint at, const xtest::DragOffer &offer, bool told,
                    Answered &out) {
    out = {};
    SetDialogAnswerer([](const QString &kind, const QString &) {
      DialogAnswer real;
      real.real = kind == QLatin1String("message");
      return real;
    });
    const auto restore = qScopeGuard([this] { sim::KeepBoxes(shown); });
    xtest::DragSource source;
    xtest::DragWatch watch;
    const auto answered = [&] {
      return source.Dropped() == 0 || source.Finished() >= 0 || (offer.endAtDrop && source.Dropped() > 0);
    };
    QElapsedTimer boxUp; // since the box now up was seen; not valid while none is
    QTimer boxes;
    connect(&boxes, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (!boxUp.isValid()) {
        out.boxes << box->text();
        boxUp.start();
      }
      if (!answered() && boxUp.elapsed() <= 8000) return;
      out.answerWaitedOnABox = out.answerWaitedOnABox || !answered();
      boxUp.invalidate();
      box->accept();
    });
    boxes.start(10);
    std::string error;
    if (!source.Start(files, sourceAt(), error, offer)) {
      QTest::qFail(error.c_str(), __FILE__, __LINE__);
      return false;
    }
    if (!drag(source.Middle(), target, at, watch, [&] { return source.Dragging(); },
              QStringLiteral("; the source said: ") + source.Said()))
      return false;
    // The source is left running until the editor has taken the dropped data
    // from it and answered the drop.
    const auto ended = [&] { return answered() && (source.Dropped() == 0 || watch.Dropped()); };
    if (!QTest::qWaitFor(ended, 20000)) {
      QTest::qFail(qPrintable("the drag did not end; the source said: " + source.Said()), __FILE__, __LINE__);
      return false;
    }
    // A box awaited and not seen is told by the caller, from out.boxes.
    if (!told) QTest::qWait(300);
    else static_cast<void>(QTest::qWaitFor([&] { return !out.boxes.isEmpty() && !boxUp.isValid(); }, 10000));
    out.over = source.Status();
    out.dropped = source.Dropped();
    out.finished = source.FinishedAnswer();
    return true;
  }

  // Files dragged from the other program onto `target` at `at`: the action
  // the drag ended with, as the source saw it (0: refused, by the pointer's
  // answer or at the drop), or -1 with the failure recorded.
  int dropFiles(const QStringList &files, QWidget *target, QPoint at) {
    xtest::DragSource source;
    xtest::DragWatch watch;
    std::string error;
    if (!source.Start(files, sourceAt(), error)) {
      QTest::qFail(error.c_str(), __FILE__, __LINE__);
      return -1;
    }
    if (!drag(source.Middle(), target, at, watch, [&] { return source.Dragging(); },
              QStringLiteral("; the source said: ") + source.Said()))
      return -1;
    // The source is left running until the editor has taken the dropped data
    // from it and answered the drop.
    QElapsedTimer waited;
    waited.start();
    const auto ended = [&] {
      return source.Dropped() == 0 || (source.Dropped() > 0 && watch.Dropped() && source.Finished() >= 0);
    };
    while (!ended() && waited.elapsed() < 20000) QTest::qWait(20);
    if (!ended()) QTest::qFail("the drag source did not end its drag", __FILE__, __LINE__);
    return source.Finished() == 0 ? 0 : source.Dropped();
  }

  ui::P_BANKWindow *openLibrarian() { return user.OpenLibrarian(); }

  // The librarian and the Phantom window of a collection of its own (its bank
  // 1, "Samples", shown) side by side, the main window beside them.
  struct Scene {
    ui::P_BANKWindow *lib = nullptr;
    ui::PhanSndWindow *phantom = nullptr;
    ui::PhantomProgListClass *phanList = nullptr;
    QPoint mainAt;
    QPoint SlotAt(int row) const {
      return phanList->viewport()->mapToGlobal(QPoint(60, phanList->rowViewportPosition(row) + 8));
    }
    QPoint BankRowAt(int row) const {
      ui::ListBox_Prog_Class &bank = lib->PrgGrid();
      return bank.viewport()->mapToGlobal(QPoint(40, bank.rowViewportPosition(row) + 10));
    }
  };
  // False with the failure recorded.
  bool sideBySide(Scene &s) {
    FileH::PhC = std::make_unique<PhantomClass>(std::string());
    Transmit_Support::SetPhantomCollection(FileH::PhC.get());
    Bytes samples;
    for (int i = 0; i < 128; ++i) {
      const Bytes p = Record(1000 + i, "Phantom " + std::to_string(i));
      samples.insert(samples.end(), p.begin(), p.end());
    }
    FileH::PhC->add_Bank(samples, "Samples");
    s.lib = openLibrarian();
    ModPop::AccessPRO(508); // the Phantom banks window
    const bool up = s.lib && QTest::qWaitFor([] { return ui::PhanSndOpen() && ui::PhanSndOpen()->isVisible(); }, 10000);
    if (!up) {
      QTest::qFail(s.lib ? "the Phantom window did not open" : "the librarian did not open", __FILE__, __LINE__);
      return false;
    }
    // On a busy machine the window manager can leave the focus with the
    // librarian, whose activation it handles after the new window's map:
    // the user then clicks the new window, as the window manager is asked
    // here.
    const auto active = [] { return ui::PhanSndOpen()->isActiveWindow(); };
    if (!QTest::qWaitFor(active, 3000)) {
      x.AskToActivate(ui::PhanSndOpen()->winId());
      if (!QTest::qWaitFor(active, 10000)) {
        QTest::qFail("the Phantom window did not become the active window", __FILE__, __LINE__);
        return false;
      }
    }
    s.phantom = ui::PhanSndOpen();
    // Side by side, the main window (which the window manager raises with
    // the librarian) beside them.
    s.mainAt = w->pos();
    s.lib->move(0, 40);
    s.phantom->move(1080, 40);
    w->move(1580, 40);
    // Where the X server has them (the window manager moves them a while
    // after the toolkit asked), and where the toolkit sees them.
    const auto placed = [&](QWidget *window, QPoint at) {
      xtest::Keyboard::Rect frame;
      return x.Frame(window->winId(), frame) && QPoint(frame.x, frame.y) == at &&
             window->frameGeometry().topLeft() == at;
    };
    if (!QTest::qWaitFor(
            [&] { return placed(s.lib, QPoint(0, 40)) && placed(s.phantom, QPoint(1080, 40)) && placed(w, QPoint(1580, 40)); },
            20000)) {
      QTest::qFail("the windows were not placed side by side", __FILE__, __LINE__);
      return false;
    }
    s.phantom->PCON()->Combo_Bank()->SetListIndex(1);
    s.phanList = s.phantom->PCON()->Combo_Prog();
    return true;
  }
  void endScene(const Scene &s) {
    s.phantom->close();
    Transmit_Support::SetPhantomCollection(nullptr);
    FileH::PhC.reset();
    w->move(s.mainAt);
  }

  // The file kinds dragged onto every drop target, each whole or cut short.
  enum Kind { Program, Bank, AllBanks, Library, Collection, Sysex, Foreign, kKinds };
  static QString KindName(int kind) {
    static const char *const names[] = {"program", "bank", "all-banks", "library", "collection", "sysex", "foreign"};
    return QString::fromLatin1(names[kind]);
  }
  // A program as the synthesizer keeps it, made from the seed.
  static P3_program Made(int seed, const std::string &name) {
    P3_program p;
    p.SetData(Record(seed, name));
    return p;
  }
  // A file of the kind, whole or cut short, its programs made from `seed`.
  QString fixture(int kind, bool cut, int seed) {
    static const char *const endings[] = {"vez3p", "vez3b", "vez3", "vez3l", "vez3_banks", "syx", "txt"};
    Bytes b, bank;
    for (int i = 0; i < 128 && (kind == Bank || kind == Collection); ++i) {
      const Bytes p = kind == Bank ? ZZZZZ::Format_P3_program(Made(seed + i, "Bank " + std::to_string(i)), 0, i)
                                   : Record(seed + i, "Collected " + std::to_string(i));
      if (kind == Bank && cut && i >= 100) break; // a bank file of 100 dumps
      bank.insert(bank.end(), p.begin(), p.end());
    }
    std::size_t keep = 0; // bytes kept of a file cut short
    if (kind == Program) {
      b = ZZZZZ::Format_P3_program_Edit(Made(seed, "Dropped"));
      keep = 3000;
    } else if (kind == Bank) {
      b = bank;
    } else if (kind == AllBanks) {
      b = VOD_FileL_Module::Save_Synth_All_Banks();
      keep = b.size() / 2;
    } else if (kind == Library) {
      Library_Class library(false);
      library.AddItem(Record(seed, "Filed"), 3);
      library.AddItem(Record(seed + 1, "Filed Too"), 3);
      b = library.file_Collect();
      keep = 6000; // inside its second record

    } else if (kind == Collection) {
      b = PhantomFile::Write({{bank}, {"Collected"}});
      keep = b.size() / 2;
    } else if (kind == Sysex) {
      b = ZZZZZ::Format_P3_program(Made(seed, "Sysex"), 0, 0);
      keep = 3000;
    } else {
      const std::string text(200, 'w');
      b.assign(text.begin(), text.end());
      keep = 20;
    }
    if (cut && keep) b.resize(keep);
    return write(QStringLiteral("%1-%2-%3.%4").arg(KindName(kind), cut ? "cut" : "whole").arg(seed).arg(endings[kind]),
                 b);
  }

  // A drop target as the table tries it: the kind of file it takes (none:
  // -1), whether it takes programs (a bank collection is told there what it
  // is and where it loads), whether it answers a taken file as a copy only,
  // and whether the file made from the seed was taken.
  struct Target {
    QString what;
    QWidget *widget = nullptr;
    QPoint at;
    int kind = -1;
    bool programs = false;
    bool copies = false;
    std::function<bool(const QString &path, int seed)> took;
  };
  struct Try {
    int kind;
    bool cut, move;
  };
  // Each case dragged from the other program and let go on the target: what
  // the other program was answered while the pointer was over it, at the end
  // of the drag and at the drop, what it was told, and what was taken. False
  // at the first case that fails.
  bool tryTarget(const Target &t, const std::vector<Try> &tries, int &seed) {
    for (const Try &c : tries) {
      tryCase(t, c, seed += 200);
      if (QTest::currentTestFailed()) return false;
    }
    return true;
  }
  void tryCase(const Target &t, const Try &c, int seed) {
    const QString file = fixture(c.kind, c.cut, seed);
    const bool ours = c.kind == t.kind;
    const bool told = (ours && c.cut) || (c.kind == Collection && t.programs);
    const QString action = c.move && !t.copies ? QStringLiteral("move") : QStringLiteral("copy");
    const QString over = ours ? "1 " + action : QStringLiteral("0 none");
    const int dropped = ours ? (action == QLatin1String("move") ? 2 : 1) : 0;
    const QString finished = !ours ? QString() : c.cut ? QStringLiteral("0 none") : "1 " + action;
    Answered a;
    xtest::DragOffer offer;
    offer.move = c.move;
    const QString what = t.what + ": " + KindName(c.kind) + (c.cut ? " cut" : " whole") +
                         (c.move ? ", move offered" : ", copy offered");
    QVERIFY2(dropAnswered({file}, t.widget, t.at, offer, told, a), qPrintable(what));
    const QString seen = what + ": over " + a.over + ", dropped " + QString::number(a.dropped) + ", finished " +
                         a.finished + ", told " + a.boxes.join(QStringLiteral(" | "));
    QVERIFY2(a.over == over && a.dropped == dropped && a.finished == finished, qPrintable(seen));
    QVERIFY2(a.boxes.size() == (told ? 1 : 0), qPrintable(seen));
    QVERIFY2(!told || a.boxes.first().startsWith("The file \"" + file + "\" was not loaded: "), qPrintable(seen));
    QVERIFY2(!a.answerWaitedOnABox, qPrintable(seen + " (the answer waited on a box)"));
    if (t.took) QVERIFY2(t.took(file, seed) == (ours && !c.cut), qPrintable(seen + " (taken?)"));
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    std::string error;
    QVERIFY2(user.Open(rig, shown, error, [] { ui::InstallPhantom(); }), error.c_str());
  }

  // A cleanup that leaves the main window alone in front.
  void cleanup() {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w && top->isVisible()) top->close();
    w->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
  }

  // Two bank files dragged at once from the other program onto the
  // librarian's bank list, while U-2 is shown: the first file becomes bank
  // U-2 of the editor's store, program for program, and the librarian's
  // Transmit puts it into the synthesizer's bank 2 whole. A library file
  // dragged there is refused and changes nothing.
  void aBankFileDroppedOnTheLibrariansBankListReachesTheSynthesizer() {
    ui::P_BANKWindow *lib = openLibrarian();
    QVERIFY(lib);
    click(&lib->ButB(1));
    QTRY_COMPARE_WITH_TIMEOUT(Program_Module::Cur_SBn, std::int64_t(1), 10000);
    std::vector<Bytes> first = BankOf(600, "First");
    const std::vector<Bytes> second = BankOf(800, "Second");
    const QString a = writeBank(QStringLiteral("first.vez3b"), first);
    const QString b = writeBank(QStringLiteral("second.vez3b"), second);
    ui::ListBox_Prog_Class &list = lib->PrgGrid();
    const QPoint at = list.viewport()->mapTo(&list, QPoint(40, 60));

    QVERIFY(dropFiles({a, b}, &list, at) > 0);
    for (Bytes &p : first) p = Taken(p);
    for (int p = 0; p < 128; ++p) QCOMPARE(sim::EditorSlot(1, p), first[std::size_t(p)]);

    Library_Class other(false);
    other.AddItem(Record(900, "Library One"), 3);
    QCOMPARE(dropFiles({write(QStringLiteral("other.vez3l"), other.file_Collect())}, &list, at), 0);
    QCOMPARE(sim::EditorSlot(1, 0), first[0]);

    // Transmit, then Start in the window it opens.
    bool started = false;
    QTimer starter;
    connect(&starter, &QTimer::timeout, this, [&] {
      ui::M_TRN *t = ui::M_TRN::Current();
      if (!t || started || !t->isVisible() || !t->isActiveWindow()) return;
      started = true;
      click(t->StartCom);
    });
    starter.start(50);
    click(&lib->but_Bank_TRAN());
    QTRY_VERIFY_WITH_TIMEOUT(started, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(synthHolds(1, first), 120000);
  }

  // Bank programs selected in the librarian's bank list and dragged onto the
  // library's list join the category it shows, in their order, also where
  // the category is empty (its list hidden, the drop below the category's
  // name); a library file from the other program dropped on the list is
  // loaded, its records in their categories.
  void programsAndLibraryFilesDroppedOnTheLibrarysList() {
    ui::P_BANKWindow *lib = openLibrarian();
    QVERIFY(lib);
    Library_Class *library = NewLibrary_Module::PLIB.get();
    QVERIFY(library);
    click(&lib->CatBox(4));
    QTRY_COMPARE_WITH_TIMEOUT(library->Current_Cat, std::int64_t(4), 10000);
    ui::ListBox_Prog_Class &bank = lib->PrgGrid();
    ui::ListBox_ProgLib_Class &list = lib->LibGrid();
    QCOMPARE(int(library->getCatSize(4)), 0);
    QVERIFY(!list.isVisible());
    const auto rowAt = [&](int row) {
      return bank.viewport()->mapToGlobal(QPoint(40, bank.rowViewportPosition(row) + 10));
    };
    clickAt(rowAt(2));
    QTRY_COMPARE_WITH_TIMEOUT(bank.CurrentRow(), std::int64_t(2), 10000);
    x.Key("Shift_L", true);
    clickAt(rowAt(4));
    x.Key("Shift_L", false);
    QTRY_COMPARE_WITH_TIMEOUT(bank.get_Selected(), (std::vector<std::int64_t>{2, 3, 4}), 10000);
    // The click asked the synthesizer for the program of row 2: its answer is what the row holds.
    const int b = int(Program_Module::Cur_SBn);
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(b, 2), sim::ToBytes(sim::SynthSlot(rig, b, 2)), 10000);
    const std::vector<Bytes> dragged = {sim::EditorSlot(b, 2), sim::EditorSlot(b, 3), sim::EditorSlot(b, 4)};
    xtest::DragWatch watch;
    QWidget *column = lib->content();
    const QPoint at = list.pos() + QPoint(list.width() / 2, 150);
    QVERIFY(drag(rowAt(3), column, at, watch));
    QTRY_COMPARE_WITH_TIMEOUT(int(library->getCatSize(4)), 3, 10000);
    Library_Class filed(false); // each filed as the library files a program under the category
    for (int i = 0; i < 3; ++i) {
      QVERIFY(filed.AddItem(dragged[std::size_t(i)], 4));
      QCOMPARE(library->getItem(i, 4), filed.getItem(i, 4));
    }
    QTRY_VERIFY_WITH_TIMEOUT(list.isVisible() && list.rowCount() == 3, 10000);

    Library_Class other(false);
    other.AddItem(Record(910, "From File One"), 7);
    other.AddItem(Record(911, "From File Two"), 9);
    Library_Class third(false);
    third.AddItem(Record(912, "Never Read"), 7);
    const int seven = int(library->getCatSize(7)), nine = int(library->getCatSize(9));
    QVERIFY(dropFiles({write(QStringLiteral("two.vez3l"), other.file_Collect()),
                       write(QStringLiteral("third.vez3l"), third.file_Collect())},
                      &list, QPoint(list.width() / 2, list.height() / 2)) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(library->getCatSize(7)), seven + 1, 10000);
    QCOMPARE(int(library->getCatSize(9)), nine + 1);
    QCOMPARE(library->getItem(seven, 7), other.getItem(0, 7));

    // A library file with 1000 bytes before its marker: its program is taken,
    // and the user is told what was left out.
    Library_Class prefixed(false);
    prefixed.AddItem(Record(913, "After Bytes"), 7);
    Bytes withBefore(1000, 0x0A);
    const Bytes body = prefixed.file_Collect();
    withBefore.insert(withBefore.end(), body.begin(), body.end());
    const QString before = write(QStringLiteral("before.vez3l"), withBefore);
    shown.clear();
    QVERIFY(dropFiles({before}, &list, QPoint(list.width() / 2, list.height() / 2)) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(library->getCatSize(7)), seven + 2, 10000);
    QCOMPARE(library->getItem(seven + 1, 7), prefixed.getItem(0, 7));
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{"message: The file \"" + before +
                                                 "\" was loaded, but the 1000 bytes before \"VEZ 3   Libr>\", "
                                                 "where a library file begins, were left out."},
                              10000);
  }

  // A program file dragged with another onto the parameter area reaches the
  // synthesizer's edit buffer.
  void aProgramFileDroppedOnTheParameterAreaReachesTheEditBuffer() {
    ui::P3_FunctionsModule::OrganizeEdit(2);
    const Bytes program = Record(700, "Dropped Program"); // a program file holds a program
    const QString a = write(QStringLiteral("dropped.vez3p"), program);
    const QString b = write(QStringLiteral("other.vez3p"), Record(701, "Not Taken"));
    ui::EditACon &area = w->EdP();
    QVERIFY(dropFiles({a, b}, &area, area.visibleRegion().boundingRect().center()) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), Taken(program), 15000);
  }

  // An all-banks file dragged with another onto a bank list of the main
  // window opens the Bank Loader with the file's four banks.
  void anAllBanksFileDroppedOnTheBankPanelOpensTheBankLoader() {
    x.Chord({"Control_L", "b"});
    QTRY_COMPARE_WITH_TIMEOUT(ui::P3_FunctionsModule::Display_Type, 1, 10000);
    List_Box_Class *list = w->PRBK().BankHolder().PBGrid(1);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);
    const QString all = write(QStringLiteral("all.vez3"), VOD_FileL_Module::Save_Synth_All_Banks());
    const QString other = write(QStringLiteral("other.vez3"), Bytes(20, 1));
    QVERIFY(dropFiles({all, other}, list, list->viewport()->mapTo(list, QPoint(40, 60))) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(ui::PstLoaderOpen() && ui::PstLoaderOpen()->isVisible(), 10000);
    for (int bank = 0; bank < 4; ++bank) QCOMPARE(ui::PstLoaderOpen()->NoP(bank)->text(), QStringLiteral("128"));
    ui::P3_FunctionsModule::OrganizeEdit(2);
  }

  // A file dragged from the other program onto a bank list of the main
  // window, the librarian having been the active window before the drag: it
  // does not read as an all-banks file, so the drop is answered as refused,
  // and the message stands over the main window, where it was dropped (the X
  // server has the main window as the box's owner).
  void aRefusedDropIsToldOverTheWindowThatTookIt() {
    x.Chord({"Control_L", "b"});
    QTRY_COMPARE_WITH_TIMEOUT(ui::P3_FunctionsModule::Display_Type, 1, 10000);
    List_Box_Class *list = w->PRBK().BankHolder().PBGrid(1);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);
    ui::P_BANKWindow *lib = openLibrarian();
    QVERIFY(lib);
    lib->move(1400, 40); // clear of the bank list
    QTRY_VERIFY_WITH_TIMEOUT(lib->pos().x() >= 1400, 10000);
    SetDialogAnswerer([](const QString &kind, const QString &) {
      DialogAnswer real;
      real.real = kind == QLatin1String("message");
      return real;
    });
    QString text;
    unsigned long owner = 0;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
      for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(top);
        if (!box || !box->isVisible() || !text.isEmpty()) continue;
        text = box->text();
        owner = x.TransientFor(box->winId());
        box->accept();
      }
    });
    look.start(50);
    const QString refused = write(QStringLiteral("refused.vez3"), Bytes(20, 'x'));
    QCOMPARE(dropFiles({refused}, list, list->viewport()->mapTo(list, QPoint(40, 60))), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
    look.stop();
    sim::KeepBoxes(shown);
    QVERIFY2(text.contains(QStringLiteral("refused.vez3")), qPrintable(text));
    QCOMPARE(owner, static_cast<unsigned long>(w->winId()));
    ui::P3_FunctionsModule::OrganizeEdit(2);
  }

  // The editor's own drags from one of its windows onto a list of another,
  // each dropped while the window of the list is not the active one (the
  // press made the other active): bank programs from the librarian onto a
  // Phantom bank's program list replace its slots from the selected one on,
  // once the question is answered; Phantom programs onto the librarian's
  // library list join the category it shows.
  void programsDraggedBetweenWindowsReachTheListsOfTheOther() {
    Scene scene;
    QVERIFY(sideBySide(scene));
    ui::P_BANKWindow *lib = scene.lib;
    ui::PhanSndWindow *phantom = scene.phantom;
    ui::PhantomProgListClass *phanList = scene.phanList;
    ui::ListBox_Prog_Class &bank = lib->PrgGrid();
    const auto slotAt = [&](int row) { return scene.SlotAt(row); };
    const auto bankRowAt = [&](int row) { return scene.BankRowAt(row); };

    clickAt(slotAt(5));
    QTRY_VERIFY_WITH_TIMEOUT(phanList->ListIndex() == 5 && phantom->isActiveWindow(), 10000);
    clickAt(bankRowAt(10));
    QTRY_VERIFY_WITH_TIMEOUT(bank.get_Selected() == std::vector<std::int64_t>{10} && lib->isActiveWindow(), 10000);
    // The selection asked the synthesizer for the program: its answer is what the row holds.
    const int b = int(Program_Module::Cur_SBn);
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(b, 10), sim::ToBytes(sim::SynthSlot(rig, b, 10)), 10000);
    const Bytes fromBank = sim::EditorSlot(b, 10);
    xtest::DragWatch watch;
    QVERIFY(drag(bankRowAt(10), phanList->viewport(), phanList->viewport()->rect().center(), watch));
    QTRY_COMPARE_WITH_TIMEOUT(FileH::PhC->get_prgData(1, 5), fromBank, 10000);
    QVERIFY(shown.last().startsWith(QStringLiteral("yesno: Replace: 006 ")));

    Library_Class *library = NewLibrary_Module::PLIB.get();
    click(&lib->CatBox(5));
    QTRY_COMPARE_WITH_TIMEOUT(library->Current_Cat, std::int64_t(5), 10000);
    const int before = int(library->getCatSize(5));
    clickAt(slotAt(7));
    QTRY_VERIFY_WITH_TIMEOUT(phanList->ListIndex() == 7 && phantom->isActiveWindow(), 10000);
    ui::ListBox_ProgLib_Class &list = lib->LibGrid();
    QWidget *column = lib->content();
    const QPoint at = list.pos() + QPoint(list.width() / 2, 150);
    QVERIFY(drag(slotAt(7), column, at, watch));
    QTRY_COMPARE_WITH_TIMEOUT(int(library->getCatSize(5)), before + 1, 10000);
    Library_Class filed(false);
    QVERIFY(filed.AddItem(FileH::PhC->get_prgData(1, 7), 5));
    QCOMPARE(library->getItem(before, 5), filed.getItem(0, 5));
    endScene(scene);
  }

  // Rows dragged from the librarian's bank list onto the library and read
  // from a synthesizer that does not answer in the time the test gives it:
  // the note that says where the reading is stands inside the librarian's
  // frame, the window that took the drop, and leaves it the keyboard; Esc
  // typed in the main window stops the reading, the note goes and the user
  // is told.
  void aLongReadingsNoteStandsOverTheWindowInUseAndEscStopsIt() {
    Scene scene;
    QVERIFY(sideBySide(scene));
    const auto restore = qScopeGuard([this] {
      rig.Synth().Silent = false;
      SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    });
    rig.Synth().Silent = true;
    SlotAnswers::AwaitedMs = 120000;
    shown.clear();
    // A bank no other test reads (the librarian shows it), the one shown before put back after.
    const std::int64_t shownBank = Program_Module::Cur_SBn;
    const auto bankBack = qScopeGuard([&] { click(&scene.lib->ButB(int(shownBank))); });
    click(&scene.lib->ButB(3));
    QTRY_COMPARE_WITH_TIMEOUT(Program_Module::Cur_SBn, std::int64_t(3), 10000);
    ui::ListBox_Prog_Class &bank = scene.lib->PrgGrid();
    clickAt(scene.BankRowAt(5));
    QTRY_VERIFY_WITH_TIMEOUT(bank.get_Selected() == std::vector<std::int64_t>{5} && scene.lib->isActiveWindow(),
                             10000);
    x.Key("Shift_L", true);
    clickAt(scene.BankRowAt(11));
    x.Key("Shift_L", false);
    QTRY_COMPARE_WITH_TIMEOUT(bank.get_Selected().size(), std::size_t(7), 10000);
    ui::ListBox_ProgLib_Class &list = scene.lib->LibGrid();
    xtest::DragWatch watch;
    QVERIFY(drag(scene.BankRowAt(5), scene.lib->content(), list.pos() + QPoint(list.width() / 2, 150), watch));

    ReadingNoteWindow &note = ReadingNote();
    const QRegularExpression where(QStringLiteral("^Reading U4 P \\d+ from the synthesizer: 0 of 7 read\\.$"));
    QTRY_VERIFY2_WITH_TIMEOUT(note.isVisible() && where.match(note.Stat->text()).hasMatch(),
                              qPrintable(note.Stat->text()), 15000);
    xtest::Keyboard::Rect noteAt, libAt;
    QTRY_VERIFY_WITH_TIMEOUT(x.Outer(note.winId(), noteAt) && x.Outer(scene.lib->winId(), libAt), 5000);
    QVERIFY2(noteAt.x >= libAt.x && noteAt.y >= libAt.y && noteAt.x + noteAt.width <= libAt.x + libAt.width &&
                 noteAt.y + noteAt.height <= libAt.y + libAt.height,
             "the note stands over the librarian");
    QVERIFY(scene.lib->isActiveWindow());

    x.AskToActivate(w->winId());
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
    x.Key("Escape", true);
    x.Key("Escape", false);
    QTRY_VERIFY_WITH_TIMEOUT(!note.isVisible(), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !shown.filter(QRegularExpression(QStringLiteral("Reading from the synthesizer was stopped at U4 P \\d+, with 0 "
                                                         "of 7 programs read: nothing was added to the library\\.$")))
             .isEmpty(),
        qPrintable(shown.join(" | ")), 5000);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    endScene(scene);
  }

  // What a drop on the Phantom window has to say stands over the Phantom
  // window (the X server has it as the box's owner), not over the librarian
  // the drag came from and that is the active window: its refusal when no
  // slot is chosen, its "Replace:" question, and, when the synthesizer does
  // not answer for the slot dragged, its no-answer message once the slot was
  // read twice (the time the synthesizer is given shortened for the test).
  void whatAPhantomDropHasToSayStandsOverThePhantomWindow() {
    Scene scene;
    QVERIFY(sideBySide(scene));
    SetDialogAnswerer([](const QString &kind, const QString &) {
      DialogAnswer real;
      real.real = kind == QLatin1String("message") || kind == QLatin1String("yesno");
      return real;
    });
    const auto restore = qScopeGuard([this] {
      sim::KeepBoxes(shown);
      rig.Synth().Silent = false;
      SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    });
    QStringList texts;
    std::vector<unsigned long> owners;
    QTimer look; // each box answered once it is up: Yes, OK
    connect(&look, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts << box->text();
      owners.push_back(x.TransientFor(box->winId()));
      if (QAbstractButton *yes = box->button(QMessageBox::Yes)) yes->click();
      else box->accept();
    });
    look.start(50);
    ui::ListBox_Prog_Class &bank = scene.lib->PrgGrid();
    const auto dragRow = [&](int row) {
      clickAt(scene.BankRowAt(row));
      QTRY_VERIFY_WITH_TIMEOUT(bank.get_Selected() == std::vector<std::int64_t>{row} && scene.lib->isActiveWindow(),
                               10000);
      xtest::DragWatch watch;
      QVERIFY(drag(scene.BankRowAt(row), scene.phanList->viewport(), scene.phanList->viewport()->rect().center(),
                   watch));
    };
    const unsigned long phantom = scene.phantom->winId();
    struct Case {
      const char *what;
      int row;
      QString starts;
    };
    const std::vector<Case> cases = {
        {"no slot chosen", 12, QStringLiteral("Select destination.")},
        {"a slot chosen", 13, QStringLiteral("Replace: 006 ")},
        {"a silent synthesizer", 14, QStringLiteral("The synthesizer did not answer for ")},
    };
    for (const Case &c : cases) {
      texts.clear();
      owners.clear();
      if (c.row == 13) {
        clickAt(scene.SlotAt(5));
        QTRY_VERIFY_WITH_TIMEOUT(scene.phanList->ListIndex() == 5 && scene.phantom->isActiveWindow(), 10000);
      }
      if (c.row == 14) {
        rig.Synth().Silent = true;
        SlotAnswers::AwaitedMs = 1500;
      }
      dragRow(c.row);
      QTRY_VERIFY2_WITH_TIMEOUT(!texts.isEmpty(), c.what, 20000);
      QVERIFY2(texts.first().startsWith(c.starts), qPrintable(QLatin1String(c.what) + ": " + texts.join(" | ")));
      QVERIFY2(owners.front() == phantom, c.what);
    }
    look.stop();
    endScene(scene);
  }

  // A bank collection file dragged from the other program onto the library's
  // list, the parameter area or the Phantom window's program list, by its
  // ending or (the Phantom banks' own store, one with a whole program before
  // its first bank) by its layout: each drop tells what the file is and where
  // it loads (or why it loads nowhere), loads nothing, and is answered to the
  // other program as refused.
  void aBankCollectionFileDroppedWhereProgramsGoIsToldWhereItLoads() {
    Bytes bank;
    for (const Bytes &p : BankOf(1200, "Collected")) bank.insert(bank.end(), p.begin(), p.end());
    const Bytes collection = PhantomFile::Write({{bank}, {"Collected"}});
    const QString banks = write(QStringLiteral("dropped.vez3_banks"), collection);
    const QString store = write(QStringLiteral("p3phantombanks.dat"), collection);
    Bytes shifted(bank.end() - 4096, bank.end()); // a whole program before its first bank
    shifted.insert(shifted.end(), collection.begin(), collection.end());
    const QString before = write(QStringLiteral("shifted.dat"), shifted);
    const QString loads = QStringLiteral("it loads in the Phantom Banks window, with File > Load Bank Collection File");
    const auto told = [&](const QString &path) {
      return QStringList{"message: The file \"" + path + "\" was not loaded: " +
                         (path == before ? "it is a bank collection file, and one the Phantom Banks window does not "
                                           "load either: it holds 4096 bytes more than its one named bank before "
                                           "\"endofbanks\", and its records read as programs both from its first "
                                           "byte and from byte 4096, so where its banks stand cannot be told."
                                         : "it is a bank collection file of one bank of 128 programs: " + loads + ".")};
    };
    Scene scene;
    QVERIFY(sideBySide(scene));
    ui::ListBox_ProgLib_Class &list = scene.lib->LibGrid();
    Library_Class *library = NewLibrary_Module::PLIB.get();
    const Bytes libraryBefore = library->file_Collect();
    const std::vector<Bytes> phantomBefore = FileH::PhC->DATA;
    const Bytes editBefore = rig.SynthEditBytes();
    const auto dropped = [&](const char *where, const QString &file, QWidget *target, QPoint at) {
      shown.clear();
      QVERIFY2(dropFiles({file}, target, at) == 0, where);
      QTRY_VERIFY2_WITH_TIMEOUT(shown == told(file), qPrintable(QLatin1String(where) + ": " + shown.join(" | ")),
                                10000);
    };
    // The library's list shows under its category's name, or the drop lands
    // where it would stand.
    dropped("the library's list", banks, scene.lib->content(), list.pos() + QPoint(list.width() / 2, 150));
    QWidget *phanList = scene.phanList->viewport();
    dropped("the Phantom program list", banks, phanList, phanList->rect().center());
    dropped("the Phantom program list, the store by its layout", store, phanList, phanList->rect().center());
    dropped("the Phantom program list, a program before the banks", before, phanList, phanList->rect().center());
    QVERIFY(library->file_Collect() == libraryBefore);
    QVERIFY(FileH::PhC->DATA == phantomBefore);
    endScene(scene);
    cleanup();
    ui::P3_FunctionsModule::OrganizeEdit(2);
    ui::EditACon &area = w->EdP();
    dropped("the parameter area", store, &area, area.visibleRegion().boundingRect().center());
    QCOMPARE(rig.SynthEditBytes(), editBefore);
  }

  // Every drop target of the editor answers a drag of files from the other
  // program before it says a word, from what the file looks like (its kind,
  // its size, the bytes that tell a bank collection): while the pointer is
  // over it, it says no at once to a file it will not take, and the other
  // program ends the drag refused; a file it takes by that look that then
  // does not read (cut short) is refused at the drop, at once; a file it
  // takes is answered as the copy or move offered (the bank lists, whose bank
  // loader only shows a file's banks, as a copy). What it has to say comes
  // after the answer: why a file of its kind was not taken, and, where
  // programs go, what a bank collection is and where it loads, once the other
  // program has let go of it there.
  void everyDropTargetAnswersBeforeItSaysAWord() {
    std::vector<Try> every;
    for (int kind = 0; kind < kKinds; ++kind) every.push_back({kind, false, false});
    const auto with = [&every](int kind, bool programs) {
      std::vector<Try> tries = every;
      if (kind >= 0) tries.insert(tries.end(), {{kind, true, false}, {kind, false, true}, {kind, true, true}});
      if (programs) tries.push_back({Collection, false, true});
      return tries;
    };
    const std::vector<Try> few = {{Program, false, false}, {Library, false, false}, {Collection, false, false},
                                  {Program, false, true}};
    int seed = 20000;
    Library_Class *library = NewLibrary_Module::PLIB.get();
    QVERIFY(library);
    const auto filed = [library](int seed) {
      Library_Class one(false);
      one.AddItem(Record(seed, "Filed"), 3);
      for (std::int64_t i = 0; i < library->getCatSize(3); ++i)
        if (library->getItem(i, 3) == one.getItem(0, 3)) return true;
      return false;
    };
    {
      Scene scene;
      QVERIFY(sideBySide(scene));
      ui::ListBox_Prog_Class &bank = scene.lib->PrgGrid();
      ui::ListBox_ProgLib_Class &list = scene.lib->LibGrid();
      QWidget *phantom = scene.phanList->viewport();
      const std::vector<Bytes> phantomBefore = FileH::PhC->DATA;
      const auto bankTook = [](const QString &, int seed) {
        return sim::EditorSlot(int(Program_Module::Cur_SBn), 0) == Taken(Record(seed, "Bank 0"));
      };
      if (!tryTarget({"the librarian's bank list", &bank, bank.viewport()->mapTo(&bank, QPoint(40, 60)), Bank, false, false,
                 bankTook},
                with(Bank, false), seed)) return;
      if (!tryTarget({"the library's list", scene.lib->content(), list.pos() + QPoint(list.width() / 2, 150), Library, true,
                 false, [&](const QString &, int seed) { return filed(seed); }},
                with(Library, true), seed)) return;
      if (!tryTarget({"the Phantom program list", phantom, phantom->rect().center(), -1, true, false, {}}, with(-1, true),
                seed)) return;
      QVERIFY(FileH::PhC->DATA == phantomBefore);
      ui::CatBox_Class &box = scene.lib->CatBox(5);
      if (!tryTarget({"a category box of the librarian", &box, box.rect().center(), -1, false, false, {}}, few, seed)) return;
      endScene(scene);
    }
    cleanup();
    ui::P3_FunctionsModule::OrganizeEdit(2);
    ui::EditACon &area = w->EdP();
    if (!tryTarget({"the parameter area", &area, area.visibleRegion().boundingRect().center(), Program, true, false,
               [](const QString &, int seed) { return DM::EVL_EDIT->GetData() == Taken(Record(seed, "Dropped")); }},
              with(Program, true), seed)) return;
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    List_Box_Class *lists = w->PRBK().BankHolder().PBGrid(1);
    QTRY_VERIFY_WITH_TIMEOUT(lists->isVisible(), 10000);
    if (!tryTarget({"a bank list of the main window", lists, lists->viewport()->mapTo(lists, QPoint(40, 60)), AllBanks,
               false, true,
               [](const QString &path, int) {
                 ui::PstLoaderWindow *loader = ui::PstLoaderOpen();
                 const bool shown = loader && loader->isVisible() && loader->StatC()->text() == path;
                 if (loader) loader->close();
                 return shown;
               }},
              with(AllBanks, false), seed)) return;
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kGenetics);
    QWidget *kept = w->SndMut().TopList().viewport();
    QTRY_VERIFY_WITH_TIMEOUT(kept->isVisible(), 10000);
    if (!tryTarget({"the mutator's kept offspring", kept, kept->rect().center(), -1, false, false, {}}, few, seed)) return;
    ui::P3_FunctionsModule::OrganizeEdit(2);
  }

  // Files from programs that do not stay to be asked: one that ends as soon
  // as it has let go of a program file on the parameter area, whose file the
  // editor read while the drag was over the area, and takes without asking
  // it again; and one that hands over no file when asked, which the area
  // refuses while the pointer is over it, telling the user so once it is let
  // go there.
  void dropsFromProgramsThatDoNotStayToBeAsked() {
    ui::P3_FunctionsModule::OrganizeEdit(2);
    const QString file = write(QStringLiteral("gone.vez3p"), ZZZZZ::Format_P3_program_Edit(Made(7100, "Gone Source")));
    ui::EditACon &area = w->EdP();
    const QPoint at = area.visibleRegion().boundingRect().center();
    xtest::DragOffer offer;
    offer.endAtDrop = true;
    Answered a;
    QVERIFY(dropAnswered({file}, &area, at, offer, false, a));
    QCOMPARE(a.over, QStringLiteral("1 copy"));
    QCOMPARE(a.dropped, 1);
    QCOMPARE(DM::EVL_EDIT->GetData(), Taken(Record(7100, "Gone Source")));

    offer = {};
    offer.withhold = true;
    QVERIFY(dropAnswered({file}, &area, at, offer, true, a));
    QCOMPARE(a.over, QStringLiteral("0 none"));
    QCOMPARE(a.dropped, 0);
    QCOMPARE(a.boxes, QStringList{"The dropped file could not be taken: the program it was dragged from did not hand "
                                  "it over."});
    QVERIFY(!a.answerWaitedOnABox);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunOnXServer<Application, DropsTest>(argc, argv, "openbox", "2800x1300");
}
#include "Drops_test.moc"
