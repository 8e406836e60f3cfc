// The main window's loaders as the user reaches them in the running editor,
// the open dialog answered with the file: "Load Single Program" (Ctrl+0),
// "Load All Vez 3 Data" and an all-banks file dropped on a bank list, and the
// snapshots' "Load Programs". Each takes the file the editor writes, every
// program as it was, whatever bytes its name holds (a marker's too); one with
// bytes after it, one cut short and one that cannot be read are refused with
// one message naming the file and that fault, and nothing changes. A refused
// drop is told over the window that took it.
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/params/MenuTree.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/Transmit_Support.h"
#include "support/ProgramImages.h"
#include "platform/toolkit/Dialogs.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/files/PstLoader.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/SNAP.h"
#include "support/ProgramImages.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace VOD = vez3::VOD_FileL_Module;

namespace {

// A program of its own bytes, named and with a category, as the library keeps it.
Bytes Image(int seed) {
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[std::size_t(i)] = std::uint8_t((i * 7 + seed) % 128);
  b = sim::ValuesInRange(b, seed);
  b[P3_program::kCategory] = std::uint8_t(seed % 26);
  P3_program p;
  p.SetData(b);
  p.SetNameA("Program " + std::to_string(seed));
  return p.GetData();
}
// A program as the synthesizer may send one: any bytes in its name (here
// the 20 given) and where no value stands, every value in its range, a
// category in range.
Bytes Received(int seed, const std::string &name) {
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[std::size_t(i)] = std::uint8_t((i * 131 + seed * 17) % 256);
  b = sim::ValuesInRange(b, seed);
  b[P3_program::kCategory] = std::uint8_t(seed % 26);
  std::copy(name.begin(), name.begin() + 20, b.begin() + 321);
  return b;
}
const std::string kOddName("\x00\xC4\x05\xFF<VEZ 3   Libr\x1F\x80 ", 20);

Bytes Cat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Head(const Bytes &b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); }

// A file for the table: its content, or none for a folder or a file gone.
struct File {
  const char *name;
  std::optional<Bytes> content;
  QString why;    // the reason told after "was not loaded: "; empty: taken
  QString leftOut = {}; // taken without part of it: what is told after "was loaded, but "
};

} // namespace

class LoadersTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  QStringList messages;
  QString chosen; // the open dialog's answer
  ui::EditXWindow *w = nullptr;

  // The file written into the test folder: a folder for "folder" files, none
  // for "gone" ones.
  QString Put(const File &f) {
    const QString path = QDir(tmp.path()).filePath(QString::fromLatin1(f.name));
    QDir(path).removeRecursively();
    QFile::remove(path);
    if (f.content) {
      QFile out(path);
      if (out.open(QIODevice::WriteOnly))
        out.write(reinterpret_cast<const char *>(f.content->data()), qint64(f.content->size()));
    } else if (QString::fromLatin1(f.name).startsWith("folder")) {
      QDir().mkpath(path);
    }
    return path;
  }
  // Each file through `load`, the open dialog answered with it: the message
  // that names it and the fault, or none when it is taken (`taken` checks
  // what it did); `same` says nothing changed after a refusal.
  void Through(const char *way, const std::vector<File> &files, const std::function<void(const QString &)> &load,
               const std::function<void(const File &, const QString &)> &taken, const std::function<bool()> &same) {
    for (const File &f : files) {
      const QString path = Put(f), what = QString::fromLatin1(way) + " " + f.name;
      messages.clear();
      chosen = path;
      load(path);
      if (f.why.isEmpty()) {
        const QStringList told =
            f.leftOut.isEmpty() ? QStringList() : QStringList{"The file \"" + path + "\" was loaded, but " + f.leftOut + "."};
        QVERIFY2(messages == told, qPrintable(what + ": " + messages.join(" | ")));
        taken(f, path);
      } else {
        QVERIFY2(messages == QStringList{"The file \"" + path + "\" was not loaded: " + f.why},
                 qPrintable(what + ": " + messages.join(" | ")));
        QVERIFY2(same(), qPrintable(what));
      }
    }
  }
  // The file dragged from a file manager onto the widget: false when the
  // widget refuses it, and the file manager then lets go of it over the
  // widget; else dropped there. Either way, what the widget says of it once
  // it has answered is said when this returns.
  static bool DropFile(QWidget *target, const QString &path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    const bool taken = enter.isAccepted();
    if (taken) {
      QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(target, &drop);
    } else {
      QCursor::setPos(target->mapToGlobal(QPoint(20, 10)));
      QDragLeaveEvent leave; // the window's: the toolkit gives a refusing widget none
      QCoreApplication::sendEvent(target->window()->windowHandle(), &leave);
    }
    QCoreApplication::processEvents();
    return taken;
  }
  QAction *Item(const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
  static bool LoaderShown() { return ui::PstLoaderOpen() && ui::PstLoaderOpen()->isVisible(); }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    QStringList boxes;
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
    w = &ui::EditX();
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      // What the files make the editor say; what the start says of the MIDI
      // ports comes whenever the event loop turns, a drop's answer included.
      if (kind == QLatin1String("message") && text.startsWith(QLatin1String("The file \""))) messages << text;
      DialogAnswer a;
      if (kind == QLatin1String("open")) a.path = chosen;
      return a;
    });
  }

  void loadSingleProgramTakesOneWholeDump() {
    P3_program program;
    program.SetData(Received(5, kOddName));
    const Bytes dump = ZZZZZ::Format_P3_program_Edit(program);
    Bytes bank;
    for (int k = 0; k < 128; ++k) bank = Cat(bank, Image(k));
    const std::vector<File> files = {
        {"program.vez3p", dump, {}},
        {"after.vez3p", Cat(dump, Bytes(1000, 0)), {}, "the 1000 bytes after its Vez 3 edit-buffer dump were left out"},
        {"two.vez3p", Cat(dump, dump),
         "it holds 4693 bytes after its Vez 3 edit-buffer dump, where a program file ends."},
        {"before.vez3p", Cat(Bytes(10, 0x0A), dump), {}, "the 10 bytes before its Vez 3 edit-buffer dump were left out"},
        {"cut.vez3p", Head(dump, 3000),
         "it is not a whole Vez 3 edit-buffer dump: it is 3000 bytes long instead of 4693."},
        {"empty.vez3p", Bytes{}, "it is empty."},
        {"folder.vez3p", std::nullopt, "it could not be read."},
        {"gone.vez3p", std::nullopt, "it could not be read."},
        {"banks.vez3_banks", PhantomFile::Write({{bank}, {"One"}}),
         "it is a bank collection file of one bank of 128 programs: it loads in the Phantom Banks window, with File "
         "> Load Bank Collection File."},
    };
    DM::EVL_EDIT->SetData(Image(9));
    Through(
        "Ctrl+0", files,
        [this](const QString &) {
          w->activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(w));
          QTest::keyClick(w->content(), Qt::Key_0, Qt::ControlModifier);
        },
        [&](const File &, const QString &) {
          QCOMPARE(DM::EVL_EDIT->GetData(), program.GetData());
          DM::EVL_EDIT->SetData(Image(9));
        },
        [] { return DM::EVL_EDIT->GetData() == Image(9); });
  }

  // The same all-banks files through the File menu and dropped on a bank list.
  void allBanksFilesTakenWholeOnly() {
    // Programs named like the markers of the file, and with any bytes.
    DM::P3_PROG[0][0]->SetData(Received(1, "Vez 3   Data>       "));
    DM::P3_PROG[1][5]->SetData(Received(2, "<Vez 3   Data       "));
    DM::P3_PROG[3][127]->SetData(Received(3, "       VEZ 3  pList>"));
    DM::P3_PROG[2][64]->SetData(Received(4, kOddName));
    const Bytes all = VOD::Save_Synth_All_Banks();
    const std::vector<File> files = {
        {"all.vez3", all, {}},
        {"after.vez3", Cat(all, Bytes(1000, 0)),
         "it holds 1000 bytes after \"<VEZ 3  pList\", where an all-banks file ends."},
        {"short.vez3", Head(all, all.size() - 1),
         "it ends before \"<VEZ 3  pList\", where an all-banks file ends, so it is cut short."},
        {"cut.vez3", Head(all, all.size() / 2),
         "its banks end without \"<Vez 3   Data\" after 256 whole programs, so it is cut short."},
        {"before.vez3", Cat(Bytes{0x0A}, all),
         "it holds 1 byte before \"Vez 3   Data>\", where an all-banks file begins."},
        {"text.vez3", Bytes(20, 'x'), "it does not begin with \"Vez 3   Data>\", where an all-banks file begins."},
        {"folder.vez3", std::nullopt, "it could not be read."},
    };
    const auto taken = [](const File &, const QString &path) {
      QVERIFY(LoaderShown());
      QCOMPARE(ui::PstLoaderOpen()->StatC()->text(), path);
      for (int bank = 0; bank < 4; ++bank) {
        QCOMPARE(ui::PstLoaderOpen()->NoP(bank)->text(), QStringLiteral("128"));
        for (int p = 0; p < 128; ++p)
          QVERIFY(Transmit_Support::LoaderBanks()[std::size_t(bank)]->PRG[std::size_t(p)].GetData() ==
                  DM::P3_PROG[bank][p]->GetData());
      }
      ui::PstLoaderOpen()->close();
      QCoreApplication::processEvents();
    };
    const auto same = [] { return !LoaderShown(); };
    Through("Load All Vez 3 Data", files, [this](const QString &) { Item("FileLoadAllVez3Data")->trigger(); }, taken,
            same);

    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    QWidget *list = w->PRBK().BankHolder().PBGrid(2)->viewport();
    Through(
        "dropped", files,
        [list](const QString &path) { DropFile(list, path); },
        taken, same);
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
  }

  void loadProgramsOfTheSnapshotsTakesASnapshotOrLibraryFile() {
    const std::vector<Bytes> saved = {Received(1, "<VEZ 3   Libr       "), Received(2, "       VEZ 3   Libr>"),
                                      Received(3, kOddName)};
    const Bytes snaps = VOD::Format_Snap_File(saved);
    Library_Class lib(false);
    lib.AddItem(Image(4), 4);
    lib.AddItem(Image(5), 5);
    const Bytes library = lib.file_Collect();
    const std::vector<File> files = {
        {"snaps.vez3l", snaps, {}},
        {"library.vez3l", library, {}},
        {"after.vez3l", Cat(snaps, Bytes(1000, 0)),
         "it holds 1000 bytes after \"<VEZ 3   Libr\", where its programs end."},
        {"short.vez3l", Head(snaps, snaps.size() - 1),
         "it ends after 3 whole programs and the first 12 bytes of \"<VEZ 3   Libr\", so it is cut short."},
        {"libraryafter.vez3l", Cat(library, Bytes{0x0A}),
         "it holds 1 byte after \"CATEGORY30\", where a library file ends."},
        {"librarybefore.vez3l", Cat(Bytes(1000, 0x0A), library), {},
         "the 1000 bytes before \"VEZ 3   Libr>\", where a library file begins, were left out"},
        {"folder.vez3l", std::nullopt, "it could not be read."},
    };
    QVERIFY(Item("SnapShotViewSnapShots"));
    Item("SnapShotViewSnapShots")->trigger();
    ui::SNAPWindow &snap = ui::SNAP();
    QVERIFY(QTest::qWaitForWindowExposed(&snap));
    // The File button's menu answered "Load Programs".
    DM::SetMenuPresenter([](const MenuNode &root, const PopupPlace &) {
      for (const MenuNode &n : root.children)
        if (n.text == "Load Programs") return n.tag;
      return MenuNode::kNoTag;
    });
    QSnapShots::SnapPrgCount = 0;
    snap.SnGrid().setRowCount(0);
    std::int64_t before = 0;
    Through(
        "Load Programs", files, [&snap](const QString &) { QTest::mouseClick(&snap.PushFile(), Qt::LeftButton); },
        [&](const File &f, const QString &) {
          const std::int64_t added = f.content == snaps ? 3 : 2;
          QCOMPARE(QSnapShots::SnapPrgCount, before + added);
          QCOMPARE(snap.SnGrid().rowCount(), int(before + added));
          if (f.content == snaps) {
            for (std::size_t k = 0; k < 3; ++k) QVERIFY(QSnapShots::SnapPrg[std::size_t(before) + k].GetData() == saved[k]);
          } else {
            QCOMPARE(QSnapShots::SnapPrg[std::size_t(before)].GetData(), Image(4));
          }
          before += added;
        },
        [&] { return QSnapShots::SnapPrgCount == before && snap.SnGrid().rowCount() == int(before); });
    DM::SetMenuPresenter(nullptr);
    snap.close();
  }

  // A refused file dropped on the main window's drop targets (a bank list,
  // the parameter area) while the librarian is the active window: the message
  // stands over the main window, which took the drop.
  void aRefusedDropIsToldOverTheWindowThatTookIt() {
    QVERIFY(w->MenuEdit().trigger("FileZav308BankManagerLibrarian"));
    ui::P_BANKWindow *librarian = ui::P_BANKOpen();
    QVERIFY(librarian);
    QVERIFY(QTest::qWaitForWindowExposed(librarian));
    SetDialogAnswerer([](const QString &kind, const QString &) {
      DialogAnswer a;
      a.real = kind == QLatin1String("message");
      return a;
    });
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    struct Target {
      const char *what;
      QWidget *widget;
      File file;
    };
    const std::vector<Target> targets = {
        {"a bank list", w->PRBK().BankHolder().PBGrid(2)->viewport(), {"refused.vez3", Bytes(20, 'x'), {}}},
        {"the parameter area", &w->EdP(), {"refused.vez3p", Bytes(20, 'x'), {}}},
    };
    for (const Target &t : targets) {
      const QString path = Put(t.file);
      librarian->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(librarian));
      QString text;
      QWidget *parent = nullptr;
      QWindow *transient = nullptr;
      sim::AnswerModal<QMessageBox>([&](QMessageBox &box) {
        text = box.text();
        parent = box.parentWidget();
        transient = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        box.accept();
      });
      QVERIFY2(DropFile(t.widget, path), t.what);
      QVERIFY2(text.startsWith("The file \"" + path + "\" was not loaded: "), qPrintable(t.what + (": " + text)));
      QVERIFY2(parent == w, t.what);
      QVERIFY2(transient && transient == w->windowHandle(), t.what);
    }
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
    librarian->close();
  }

  void cleanupTestCase() { SetDialogAnswerer(nullptr); }
};

QTEST_MAIN(LoadersTest)
#include "Loaders_test.moc"
