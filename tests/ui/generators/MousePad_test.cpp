// The "X-Y Pad" window: first opening, hiding, reopening, keys, and the pad
// file read at the first opening and written at quit, on real files in a
// fresh data folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/app/App.h"
#include "core/generators/engine/PadPresetClass.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ControlTestUtil.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/GeneratorPanel.h"
#include "ui/generators/MousePad.h"

using namespace vez3;
using namespace ctl_test;
namespace DM = vez3::Declaration_Module;

// Every test works on the one window that MousePad keeps and on one pad file below a temporary
// configuration folder. init() takes both away before each test, so a test sets its own start: it
// may write a file, calls Show(), which reads that file at the first opening, acts on the pad, and
// calls Quit() to have the record written. Windows are not rebuilt by closing, only by NewRun(),
// which is why loops over several files call it in each pass.
class MousePadTest : public QObject {
  Q_OBJECT
  QTemporaryDir home;
  QString padFile;

  // A missing file and an empty one both give no bytes, so callers that expect a record check for
  // its 100 bytes.
  Bytes ReadPadFile() {
    QFile f(padFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
  }
  // The folder is made first because the temporary home starts empty. A failed QVERIFY here leaves
  // only this helper: the test is marked as failed, but its remaining lines still run.
  void WritePadFile(const Bytes &b) {
    QDir().mkpath(QFileInfo(padFile).path());
    QFile f(padFile);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char *>(b.data()), qint64(b.size()));
  }
  // A new run: no window yet.
  void NewRun() {
    MousePad::Destroy();
    DM::MousePad_ON = false;
    Application::SetQuitting(false);
  }
  // The same close() that otherwise hides the window writes the pad file while the quitting flag
  // is set. The flag is dropped at once so that later closes only hide again. It works on a hidden
  // window too, as Qt sends the close event whether or not the widget is visible.
  void Quit() {
    Application::SetQuitting(true);
    MousePad::MousePad().close();
    Application::SetQuitting(false);
  }

private slots:
  void initTestCase() {
    QVERIFY(home.isValid());
    // Must come before path_Preferences() is asked, so that the path falls inside the temporary
    // folder. The check on padFile guards this: if it fails, Qt Test runs none of the tests, and
    // init() never deletes a file in the user's own folder.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    padFile = QString::fromStdString(App::path_Preferences()) + QStringLiteral("soundPad.prfn");
    QVERIFY(padFile.startsWith(home.path()));
    Zaz_2_Module::Load_P12_Parameters();
    Declarations::MACX = true; // as the start-up sets it
  }
  void init() {
    NewRun();
    // Removed after the window is gone, so that nothing written while it is destroyed could reach
    // the next test.
    QFile::remove(padFile);
  }
  // The window has to go while the Application in main() still lives, since widgets must not
  // outlive it.
  void cleanupTestCase() { MousePad::Destroy(); }

  void firstOpeningWithoutAFileThenQuitWritesTheRecord() {
    QVERIFY(!MousePad::Exists());
    MousePad::Show(true);
    QVERIFY(MousePad::Exists());
    MousePadWindow &w = MousePad::MousePad();
    QVERIFY(DM::MousePad_ON);
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("X-Y Pad"));
    QCOMPARE(w.size(), QSize(204, 368));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags() & Qt::Tool);
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The pad alone is 373 high; here it is held to the window's 368. It starts at 9 and ends at
    // 193, which leaves 11 pixels of the window at its right.
    QCOMPARE(w.PadC()->geometry(), QRect(9, 0, 184, 368));
    QCOMPARE(w.PadC()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.PadC()->Presets->Caption, QStringLiteral("Osc 1-2 Shaping"));
    // Size() is the index of the last preset, not their number: the seven factory presets run from
    // 0 to 6.
    QCOMPARE(w.PadC()->PadPC().Size(), std::int64_t(6));
    QVERIFY(w.PadC()->ResetB->Value); // "Timed reset": this is not macOS
    QVERIFY(!QFile::exists(padFile)); // nothing read or written yet
    w.PadC()->Set_Preset(5);
    Quit();
    const Bytes written = ReadPadFile();
    QCOMPARE(written.size(), std::size_t(100));
    // The record opens with the preset's name, here the 19 characters of preset 5.
    QCOMPARE(std::string(written.begin(), written.begin() + 19), std::string("Character Air Girth"));
    QCOMPARE(written, w.GF_PADSET);
  }

  void theNextRunAddsTheStoredPresetAndShowsIt() {
    PadPresetClass p;
    p.set_CurPad(3);
    Bytes rec = p.Pad_Collect();
    rec.resize(130, 0x55); // longer files are read from their first 100 bytes
    WritePadFile(rec);
    MousePad::Show(true);
    PadControl &pad = *MousePad::MousePad().PadC();
    QCOMPARE(pad.PadPC().Size(), std::int64_t(7));
    // The stored preset has the same name as factory preset 3, so the caption alone could not tell
    // them apart; index 7 shows that the appended one is selected.
    QCOMPARE(pad.Presets->tag, std::int64_t(7));
    QCOMPARE(pad.Presets->Caption, QStringLiteral("Arp"));
    Quit();
    QCOMPARE(ReadPadFile().size(), std::size_t(100)); // written exactly one record long
  }

  void shortOrEmptyFilesAddNothing() {
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(99)}) {
      // The file is read only at the first opening, so without a new run the second and third
      // sizes would never be tried.
      NewRun();
      WritePadFile(Bytes(size, 'x'));
      MousePad::Show(true);
      QCOMPARE(MousePad::MousePad().PadC()->PadPC().Size(), std::int64_t(6));
      QCOMPARE(MousePad::MousePad().PadC()->Presets->Caption, QStringLiteral("Osc 1-2 Shaping"));
      QVERIFY(MousePad::MousePad().GF_PADSET.empty());
    }
  }

  // A pad file of other than one record is told as the window opens and kept
  // aside byte for byte; a longer one gives the record at its start, even
  // when the bytes after it read as a record too (50 zero bytes).
  void aFileNotOneRecordLongIsToldAndKeptAside() {
    QStringList boxes;
    SetDialogAnswerer([&](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer();
    });
    // `told` ends the expected message, with %1 for the pad file's path. `presets` is the last
    // preset's index after opening: 6 when the file was refused, 7 when its first 100 bytes were
    // added. `fill` pads files longer than a record.
    struct Case {
      std::size_t size;
      QString told;
      std::int64_t presets;
      std::uint8_t fill = 0x55;
    } cases[] = {
        {99, QStringLiteral("could not be used: it holds 99 bytes, fewer than the 100 it is written with. It was "
                            "kept as \"%1.bad\", and the pad keeps its preset."),
         6},
        {130, QStringLiteral("holds more than the 100 bytes the editor writes: the 30 bytes after its first 100 were "
                             "left out. It was kept as \"%1.bad\"; the pad holds what could be read from it."),
         7},
        {150, QStringLiteral("holds more than the 100 bytes the editor writes: the 50 bytes after its first 100 were "
                             "left out. It was kept as \"%1.bad\"; the pad holds what could be read from it."),
         7, 0},
    };
    // The files the other cases kept aside are gone: the next is kept as ".bad".
    QDir folder(QFileInfo(padFile).path());
    for (const QString &kept : folder.entryList({QStringLiteral("soundPad.prfn.bad*")})) folder.remove(kept);
    for (const Case &c : cases) {
      NewRun();
      boxes.clear();
      PadPresetClass p;
      Bytes file = p.Pad_Collect();
      // Cuts or pads the 100-byte record: size 99 loses its last byte, size 130 gains 30 bytes of
      // 0x55.
      file.resize(c.size, c.fill);
      WritePadFile(file);
      MousePad::Show(true);
      // Waits with the event loop running, so the message may also arrive after Show() has
      // returned.
      QTRY_COMPARE(boxes.size(), 1);
      QCOMPARE(boxes[0], QStringLiteral("message: The X-Y pad file \"%1\" ").arg(padFile) + c.told.arg(padFile));
      QCOMPARE(MousePad::MousePad().PadC()->PadPC().Size(), c.presets);
      QFile kept(padFile + ".bad");
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size())));
      kept.remove();
      Quit();
      QCOMPARE(ReadPadFile().size(), std::size_t(100));
    }
    // The answerer holds a reference to the local list, so it is taken down before the list goes.
    SetDialogAnswerer(nullptr);
  }

  void closeHidesAndTheCommandShowsTheSameWindowAgain() {
    MousePad::Show(true);
    MousePadWindow *first = &MousePad::MousePad();
    first->PadC()->Set_Preset(2);
    first->move(40, 50);
    // Read back instead of assumed to be 40, 50, because the window system may place the window
    // elsewhere.
    const QPoint where = first->pos();
    first->close();
    QVERIFY(MousePad::Exists());
    QVERIFY(!first->isVisible());
    QVERIFY(!QFile::exists(padFile)); // hiding writes nothing
    MousePad::Show(!DM::MousePad_ON);
    QCOMPARE(&MousePad::MousePad(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->pos(), where);
    QCOMPARE(first->PadC()->Presets->Caption, QStringLiteral("Osc Levels"));
    MousePad::Show(false); // while shown: still one window
    QCOMPARE(&MousePad::MousePad(), first);
    // Quitting with the window hidden still writes the file.
    first->close();
    Quit();
    QCOMPARE(ReadPadFile().size(), std::size_t(100));
  }

  // The "Pad" command creates and centres the window once, later only shows it.
  void thePadCommandOpensTheRegisteredWindow() {
    MousePad::Register();
    QVERIFY(!MousePad::Exists());
    ModPop::EditorsListMenu("Pad");
    QVERIFY(MousePad::Exists());
    QVERIFY(DM::MousePad_ON);
    MousePadWindow &w = MousePad::MousePad();
    QVERIFY(w.isVisible());
    w.move(33, 44);
    const QPoint where = w.pos();
    w.close();
    QVERIFY(!w.isVisible());
    ModPop::EditorsListMenu("Pad");
    QCOMPARE(&MousePad::MousePad(), &w);
    QVERIFY(w.isVisible());
    QCOMPARE(w.pos(), where); // not centred again
    // The registry outlives this test, so the entry made by Register() is taken out again.
    Windows::registry().erase("MousePad");
  }

  void keysGoToTheNotePlayerAndAreAllConsumed() {
    QStringList offered;
    ui::editXServices().isShortcut = [&](const std::string &key, bool flag) {
      offered << QString::fromStdString(key) + (flag ? "+" : "-");
      // Only "q" is accepted, yet the window reports both keys as handled: the answer does not
      // decide whether a key is consumed.
      return key == "q";
    };
    MousePad::Show(true);
    MousePadWindow &w = MousePad::MousePad();
    QVERIFY(w.Event_KeyDown(QStringLiteral("q")));
    QVERIFY(w.Event_KeyDown(QStringLiteral("7")));
    QCOMPARE(offered, (QStringList{"q+", "7+"}));
    ui::editXServices().isShortcut = nullptr;
  }

  // The breeding panels' pad record travels in their engine's settings file.
  void breedingPanelsKeepTheirPadRecordInTheirSettingsFile() {
    PadControl pad;
    pad.Set_Preset(4);
    ui::SndMutCont mut;
    // The engine reaches the pad only through these callbacks: SavePad supplies the record when
    // the settings are saved, LoadPad receives it when they are read. The copy takes exactly 100
    // bytes, so the pad must return at least that many.
    mut.SavePad = [&] {
      const Bytes r = pad.SavePad();
      std::array<std::uint8_t, 100> a{};
      std::copy(r.begin(), r.begin() + 100, a.begin());
      return a;
    };
    mut.GEN_OBJ.set_ParFilter(7, true);
    mut.SaveSettings();
    QFile f(QString::fromStdString(App::path_Preferences()) + QStringLiteral("soundGen.prfn"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    // The pad record fills the last 100 bytes, from offset 2000. The filter flag set for parameter
    // 7 is byte 7.
    QCOMPARE(file.size(), 2100);
    QCOMPARE(int(file[7]), 1);
    QCOMPARE(file.mid(2000, 15), QByteArray("Character Girth"));
    ui::SndMutCont next;
    Bytes given;
    // Set before LoadSettings(), which hands the record over during the call.
    next.LoadPad = [&](const std::array<std::uint8_t, 100> &r) { given.assign(r.begin(), r.end()); };
    QVERIFY(next.LoadSettings());
    QCOMPARE(next.GEN_OBJ.GF_FILTER[7], std::uint8_t(1));
    PadControl other;
    other.LoadPad(given);
    // A new pad opens on "Osc 1-2 Shaping", so this caption can only come from the loaded record.
    QCOMPARE(other.Presets->Caption, QStringLiteral("Character Girth"));
    // The morpher panel has no file yet: nothing is loaded.
    ui::MorpherCont morph;
    QVERIFY(!morph.LoadSettings());
  }

  void windowLooksRight() {
    MousePad::Show(true);
    MousePadWindow &w = MousePad::MousePad();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Places the cross-hair directly, without a drag, before the picture is taken.
    w.PadC()->Logic.Pad_X = 120, w.PadC()->Logic.Pad_Y = 50;
    const QImage shot = Shot(w);
    const QString dir = qEnvironmentVariable("VEZ3_SHOT_DIR");
    if (!dir.isEmpty()) shot.save(dir + QStringLiteral("/xy_pad_window.png"));
    QCOMPARE(Px(shot, 2, 200), 0x292929u);   // the window's own grey
    QCOMPARE(Px(shot, 200, 360), 0x292929u);
    QCOMPARE(Px(shot, 9 + 3, 60), 0x606060u); // the pad's frame
    // 9 for the pad in the window, 7 for the canvas in the pad and 120 for Pad_X give column 136.
    // Row 150 is well below the horizontal line at 4 + 50 = 54, so the pixel belongs to the
    // vertical one.
    QCOMPARE(Px(shot, 9 + 7 + 120, 150), 0xEEBB51u);
  }
};

// The Application comes first because Qt needs it before fonts and widgets are used.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  InitFonts();
  MousePadTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "MousePad_test.moc"
