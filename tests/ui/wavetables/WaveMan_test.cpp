// The Wavetables window: opened by the application's command, its list, every
// button and menu item, the rename dialog, SEND and the strip's NRPN, resizing,
// the keys, and the files written at quit.
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/QuietEditor.h"
#include "support/RecordingSynth.h"

#include "core/app/Preferences_Module.h"
#include "core/files/NewRejModule.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/app/App.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"
#include "ui/menus/Commands.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/params/QvmVirCont.h"
#include "ui/wavetables/WaveMan.h"
#include "ui/wavetables/WaveTMenu.h"
#include "ui/wavetables/renWave.h"

using namespace vez3;
namespace W = WaveTModule;
namespace DM = Declaration_Module;
namespace fs = std::filesystem;

namespace {
// The slot byte sits at index 7, the name fills indexes 8 to 15, cut or padded with spaces to
// eight characters, and the data bytes stay below 80h through the mask. With the default 120 data
// bytes a message is 8 + 8 + 120 + 1 = 137 bytes long, and the byte positions expected in the
// damaged-file test rest on that length.
Bytes Wave(int slot, const std::string &name, int data = 120) {
  Bytes m{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(slot)};
  std::string n = name;
  n.resize(8, ' ');
  m.insert(m.end(), n.begin(), n.end());
  for (int i = 0; i < data; ++i) m.push_back(static_cast<std::uint8_t>((i * 5 + slot) & 0x7F));
  m.push_back(0xF7);
  return m;
}
// Well framed by F0 and F7, but its fourth byte is 02 where a wavetable has 6A. It therefore
// stands for a message that the list can hold and that has no slot or name.
Bytes Dump() { return Bytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x05, 0x11, 0x22, 0xF7}; }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// caller triggers a load. Opening it truncates, which lets one path be reused for case after case.
void Write(const fs::path &p, const Bytes &b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
}
} // namespace

// The tests share one window, one wave collection and one edited program, and Qt runs them in the
// order they are declared. Several depend on what an earlier one left: the first opens the window,
// and the edit test ends with the single wave that the file test counts from. Moving, skipping or
// inserting a test that changes the list shifts the expected rows and sizes.
class WaveManTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0;
  fs::path dir;
  // Answers for the coming open and save dialogs, first in, first out. Push a path before
  // triggering the command that asks for it; with the queue empty the dialog gets an answer
  // without a path.
  std::deque<QString> paths;
  QStringList shown;
  std::vector<std::string> keys;
  // Set by the first test and used by the later ones, so it is null if that test has not run.
  // WaveMan::Destroy() in cleanupTestCase ends its use.
  WaveManWindow *w = nullptr;

  // The bytes of all messages recorded on this output are joined, so an expected value is the
  // messages back to back. A send may arrive a little after the call that caused it, hence
  // QTRY_COMPARE for expected bytes and a short wait before checking that there are none.
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  WaveGridCont &grid() { return *w->WaveGrid(); }
  void Select(int row) {
    // Rows are 46 pixels high and counted from the first visible one, so with TopIndex 0 row 3 is
    // clicked at y = 46 * 3 + 20 = 158. The row has to be scrolled into view already, as nothing
    // here scrolls to it.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, QPoint(60, 46 * (row - int(grid().TopIndex)) + 20));
  }
  // Acts on the rename dialog once it shows, then leaves it.
  void OnDialog(std::function<void(RenWaveDialog &)> act) {
    // Must be called before the action that opens the dialog: that action blocks until the dialog
    // closes, and the zero timer fires inside the dialog's own event loop. The callback is copied
    // into the timer because this function has returned by then.
    QTimer::singleShot(0, this, [act] {
      RenWaveDialog *d = renWave::Current();
      if (!d) return;
      act(*d);
      // Still visible means the callback did not accept the dialog, or a failed check returned
      // from it early. Pressing Cancel here keeps the blocked caller from hanging the run.
      if (d->isVisible()) d->PushButton1->click();
    });
  }

private slots:
  void initTestCase() {
    // The process id keeps test programs running at the same time apart, and the removal clears
    // what an aborted run with the same id may have left.
    dir = fs::temp_directory_path() / ("vez3-waves-ui-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->INITIALIZE();
    // Dialogs are answered here instead of being shown, so the run cannot stall on one. Each is
    // logged as its kind, a colon and its text, the form in which the tests compare it; open and
    // save also take the next queued path.
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown << kind + ": " + text;
      DialogAnswer a;
      if ((kind == "open" || kind == "save") && !paths.empty()) {
        a.path = paths.front();
        paths.pop_front();
      }
      return a;
    });
    const sim::RecordingSynth synth = sim::StartRecordingSynth((dir / "settings").string() + "/");
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    ui::InstallFiles();
    NewRejModule::SetPreferencesFolder((dir / "prefs").string());
    InstallWavetables();
    App::hooks().LoadWaves(); // the start-up's "R": no file yet, the default names
    App::hooks().NewWaveSysexCol();
    // Shape values run six ahead of the slot byte, and the number shown is the slot byte plus one.
    // Slot byte 32, the first user slot, is thus shape 38 and shown as 33.
    QCOMPARE(W::WaveNames[38], std::string("33 SEQUNTL"));
    // Written after the start-up hooks and before the window exists; the first test then finds
    // these four entries in the list when the window opens.
    QVERIFY(sim::ShowQuietEditor());
    // The store: three waves (slots 32, 40 and 5) and a program dump.
    QVERIFY(NewRejModule::Save_PREFER(W::kStoreName, Cat({Wave(32, "Alpha"), Wave(40, "Bravo"), Wave(5, "Low"), Dump()})));
  }
  // The window goes first, while the services and MIDI layers it works with are still up. The
  // dialog answerer captures this object, so it has to be removed before the object ends.
  void cleanupTestCase() {
    WaveMan::Destroy();
    SetDialogAnswerer(nullptr);
    ui::UninstallFiles();
    ui::ResetEditXServices();
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
    Transport::ResetAll();
    W::Reset();
    fs::remove_all(dir);
  }
  // Runs before each test and resets the logs, the queued paths and the MIDI settings, but not the
  // wave list, the window or the edited program. Channel 0 is what makes the expected status byte
  // B0.
  void init() {
    shown.clear();
    paths.clear();
    sys->ClearSent();
    Declarations::GONOT = false;
    Key_Piano_Module::MIDI_CH = 0;
  }

  void theCommandOpensTheWindowWithItsStore() {
    QVERIFY(!WaveMan::Exists());
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    QVERIFY(WaveMan::Exists());
    w = &WaveMan::WaveMan();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Wavetables"));
    QCOMPARE(w->content()->size(), QSize(414, 314));
    QCOMPARE(w->ButLoad()->Caption, QStringLiteral("ADD"));
    QCOMPARE(w->ButLoad()->toolTip(), QStringLiteral("Load Wavetables SysEx file"));
    QCOMPARE(w->ButChange()->Caption, QStringLiteral("SLOT"));
    QCOMPARE(w->ButChange()->geometry(), QRect(89, 2, 78, 18));
    QCOMPARE(w->ButAdd()->Caption, QStringLiteral("Wavetable Generator"));
    QCOMPARE(w->ButAdd()->toolTip(), QStringLiteral("Open Wavetable Generator"));
    QCOMPARE(w->SHAP()->geometry(), QRect(63, 24, 131, 20));
    QVERIFY(w->SHAP()->XarV);
    // Parameter 11 is the shape: the same index is the program byte checked as Byte(11) and the
    // NRPN number 0Bh in the sent bytes.
    QCOMPARE(w->SHAP()->XarV->xIndex, 11);
    QCOMPARE(w->ButSend()->geometry(), QRect(339, 262, 63, 18));
    QCOMPARE(grid().geometry(), QRect(6, 50, 321, 230));
    QVERIFY(grid().isVisible());
    QCOMPARE(grid().Rows, 4);
    QCOMPARE(w->WaveGrid_GetCaption(0, 0), QStringLiteral("1"));
    QCOMPARE(w->WaveGrid_GetCaption(0, 1), QStringLiteral("Alpha   "));
    // Stored slot byte 32, counted from 1 for display.
    QCOMPARE(w->WaveGrid_GetCaption(0, 2), QStringLiteral("Slot:  33"));
    QCOMPARE(w->WaveGrid_GetCaption(0, 3), QString());
    // The wave names are the shape's value texts.
    QCOMPARE(QString::fromStdString(Zaz_2_Module::SndValDes(767, 38)), QStringLiteral("33 SEQUNTL"));
  }

  void theMenuBarHasItsItemsBoundByName() {
    MenuBar &bar = WaveTMenu::WaveTMenu();
    QCOMPARE(w->menuBar(), bar.bar());
    const QStringList names{"FileAddWavetableSysExFile", "FileLoadWavetables", "FileSaveWavetables", "FileClose",
                            "EditCopy", "EditPaste", "EditRename", "EditDelete", "EditClear", "WaveTableGeneratorMenu"};
    for (const QString &n : names) QVERIFY2(bar.handled(n), qPrintable(n));
    QCOMPARE(bar.item("FileClose")->text(), QStringLiteral("Close"));
    QCOMPARE(bar.item("FileClose")->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QCOMPARE(bar.entry("FileClose")->kind, MenuKind::Plain);
    QCOMPARE(bar.item("EditRename")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(bar.item("EditPaste")->text(), QStringLiteral("&Paste"));
    QCOMPARE(bar.menu("WaveTableGeneratorMenuX")->title(), QStringLiteral("Wavetable Generator"));
  }

  void entriesThatAreNotWavetablesSayWhySendAndSlotDoNotApply() {
    QCOMPARE(w->WaveGrid_GetCaption(3, 0), QStringLiteral("4"));
    QCOMPARE(w->WaveGrid_GetCaption(3, 1), QStringLiteral("Not a wavetable"));
    QCOMPARE(w->WaveGrid_GetCaption(3, 2), QString());
    sim::Shot(*w, QStringLiteral("wavetables-not-a-wavetable.png"));
    Select(3);
    sys->ClearSent();
    const QString entry = "message: Entry 4 of the list is not a wavetable: it begins F0 01 31 02, a wavetable F0 01 31 6A, ";
    w->ButSend()->Changed();
    QCOMPARE(shown, QStringList{entry + "so it cannot be sent."});
    w->ButChange()->Changed();
    QCOMPARE(shown.last(), entry + "so it has no slot or name to change.");
    // Gives a delayed send time to appear; checking at once could pass merely because nothing had
    // gone out yet.
    QTest::qWait(20);
    QVERIFY(sent().empty());
  }

  void selectingAUserSlotWaveSetsTheShapeAndSendsIt() {
    Select(1); // slot byte 40
    QCOMPARE(grid().Row, 1);
    // Slot byte 40 gives shape 40 + 6 = 46.
    QCOMPARE(DM::EVL_EDIT->Byte(11), 46);
    // Four control changes on the first channel: 63h and 62h select NRPN 0 and 0Bh, that is
    // parameter 11, then 06h and 26h carry the value as high part 0 and low part 46.
    QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x63, 0x00, 0xB0, 0x62, 0x0B, 0xB0, 0x06, 0x00, 0xB0, 0x26, 46}));
    sys->ClearSent();
    // Slot byte 5 lies below the user slots, which start at 32, so there is no shape value to set
    // and the program keeps 46 from the row before.
    Select(2); // slot byte 5: nothing
    Select(3); // a program dump: nothing
    QCOMPARE(DM::EVL_EDIT->Byte(11), 46);
    QTest::qWait(20);
    QVERIFY(sent().empty());
  }

  void sendDeliversTheStoredMessageAndNamesItsSlot() {
    DM::EVL_EDIT->SetByte(11, 2);
    Select(1);
    sys->ClearSent();
    // Selecting the row has just set this byte to 46. Putting back 2 shows that SEND moves the
    // shape parameter and the strip to 46 but leaves the edited program alone.
    DM::EVL_EDIT->SetByte(11, 2);
    w->ButSend()->Changed();
    QTRY_COMPARE(sent(), MidiBytes(Wave(40, "Bravo")));
    QCOMPARE(W::WaveNames[46], std::string("41 Bravo   "));
    QCOMPARE(DM::EVL_EDIT->Byte(11), 2);
    QCOMPARE(Zaz_2_Module::ParObj(11)->xValue, 46);
    QCOMPARE(w->SHAP()->XarV->xValue, 46);
    // A program dump in the list is never sent; a slot past the names is sent without naming.
    sys->ClearSent();
    Select(3);
    w->Send_Slot();
    QTest::qWait(20);
    QVERIFY(sent().empty());
    W::WaveSysexCol.push_back(Wave(95, "Far"));
    // The collection was changed directly, so the grid has to be brought in line with it before
    // the new fifth row can be clicked; the same goes after the entry is taken out again.
    grid().setVisible();
    const auto names = W::WaveNames;
    Select(4);
    w->Send_Slot();
    QTRY_COMPARE(sent(), MidiBytes(Wave(95, "Far")));
    QVERIFY(W::WaveNames == names);
    W::WaveSysexCol.pop_back();
    grid().setVisible();
  }

  void theRenameDialogWritesNameAndSlot() {
    Select(0);
    OnDialog([](RenWaveDialog &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Rename "));
      QCOMPARE(d.size(), QSize(291, 101));
      // One entry for each user slot, 33 to 64, so the index is the slot byte minus 32.
      QCOMPARE(d.ComboB->count(), 32);
      QCOMPARE(d.ComboB->currentText(), QStringLiteral("33"));
      QCOMPARE(d.EText->text(), QStringLiteral("Alpha   "));
      QVERIFY(d.PushButton2->isDefault());
      d.ComboB->setEditText(QStringLiteral("40"));
      // Slot 40 is entry 40 - 33 = 7. The next two texts, one past 64 and one not a number, must
      // leave that choice in place.
      QCOMPARE(d.ComboB->currentIndex(), 7);
      d.ComboB->setEditText(QStringLiteral("65"));
      d.ComboB->setEditText(QStringLiteral("x1"));
      QCOMPARE(d.ComboB->currentIndex(), 7);
      // The last entry is slot 64, stored as byte 63 and giving shape 63 + 6 = 69, as checked
      // after OK.
      d.ComboB->setCurrentIndex(31);
      d.EText->setText(QStringLiteral("Pad"));
      d.PushButton2->click();
    });
    sys->ClearSent();
    w->ButChange()->Changed();
    // These accessors count waves from 1, while WaveSysexCol and the grid rows count from 0; wave
    // 1 here is row 0.
    QCOMPARE(W::get_Wave_SlotNo(1), 63);
    QCOMPARE(W::get_Wave_Name(1), std::string("Pad     "));
    QCOMPARE(DM::EVL_EDIT->Byte(11), 69);
    QCOMPARE(w->WaveGrid_GetCaption(0, 2), QStringLiteral("Slot:  64"));
    // Cancel changes nothing; a wave outside the user slots opens with no row, and OK waits for one.
    const Bytes before = W::WaveSysexCol[2];
    Select(2);
    OnDialog([](RenWaveDialog &d) {
      QCOMPARE(d.ComboB->currentIndex(), -1);
      d.EText->setText(QStringLiteral("Changed"));
      d.PushButton2->click();
      // OK without a chosen slot keeps the dialog open, so the Cancel press in OnDialog is what
      // ends it and the edited name is dropped.
      QVERIFY(d.isVisible());
    });
    WaveMan::WaveMan().menuHandlers().dispatch(QStringLiteral("EditRename"), -1);
    QCOMPARE(W::WaveSysexCol[2], before);
    // A program dump opens no dialog.
    Select(3);
    bool opened = false;
    OnDialog([&opened](RenWaveDialog &) { opened = true; });
    w->ChangeSlot();
    // If no dialog opened, the timer set by OnDialog is still waiting. Running it here makes the
    // check count and keeps it from firing in a later test, when the local flag is gone.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
  }

  // A name with bytes no text has (DEL, NUL, 05h) left as the dialog shows
  // it keeps them: OK pressed untouched, or only the slot typed in; the wave
  // goes to the synthesizer, into a ".vez3wt" file and into the store as it is.
  void aNameLeftAsShownKeepsItsBytes() {
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // after five characters and lose the last two bytes.
    const std::string odd("Bell\x7F\x00\x05X", 8);
    W::WaveSysexCol.push_back(Wave(33, odd));
    grid().setVisible();
    // A failed check returns from the test at once. The guard still removes the extra wave,
    // without which the row counts of the following tests would be wrong.
    const auto restore = qScopeGuard([this] {
      W::WaveSysexCol.pop_back();
      grid().setVisible();
    });
    const int row = int(W::WaveSysexCol.size()) - 1;
    Select(row);
    QString shownName;
    OnDialog([&shownName](RenWaveDialog &d) {
      shownName = d.EText->text();
      // Return presses the default button, which the rename test has shown to be PushButton2.
      QTest::keyClick(d.EText, Qt::Key_Return); // OK
    });
    QTest::mouseClick(w->ButChange(), Qt::LeftButton);
    QCOMPARE(shownName, QStringLiteral("BellX")); // the control bytes show as nothing
    // The list draws the name (its rows are drawn with the grid's captions) as
    // the dialog shows it, not cut at the NUL.
    QCOMPARE(grid().GetCaption(row, 1), shownName);
    // Compares the whole message, since writing back the shown text would store BellX and three
    // spaces in place of the original eight bytes.
    QCOMPARE(W::WaveSysexCol.back(), Wave(33, odd));
    OnDialog([](RenWaveDialog &d) {
      d.ComboB->lineEdit()->selectAll();
      QTest::keyClicks(d.ComboB->lineEdit(), QStringLiteral("40"));
      QTest::mouseClick(d.PushButton2, Qt::LeftButton);
    });
    QTest::mouseClick(w->ButChange(), Qt::LeftButton);
    Bytes moved = Wave(33, odd);
    moved[7] = 39; // user slot 40
    QCOMPARE(W::WaveSysexCol.back(), moved);

    sys->ClearSent();
    QTest::mouseClick(w->ButSend(), Qt::LeftButton);
    QTRY_COMPARE(sent(), MidiBytes(moved));
    // The shape's value names the sent wave as the list does.
    QCOMPARE(QString::fromStdString(Zaz_2_Module::SndValDes(767, 39 + 6)), "40 " + shownName);
    // The saved file and the store hold the other entries too, so the message is searched for as
    // an unbroken run of bytes and not compared with the whole content.
    const auto holds = [&moved](const Bytes &data) {
      return std::search(data.begin(), data.end(), moved.begin(), moved.end()) != data.end();
    };
    const fs::path file = dir / "odd.vez3wt";
    paths.push_back(QString::fromStdString(file.string()));
    QVERIFY(WaveTMenu::WaveTMenu().trigger("FileSaveWavetables"));
    std::ifstream in(file, std::ios::binary);
    QVERIFY(holds(Bytes(std::istreambuf_iterator<char>(in), {})));
    QVERIFY(W::PreSave_Lib());
    QVERIFY(holds(NewRejModule::Load_PREFER(W::kStoreName)));
  }

  void editCommandsCopyPasteDeleteAndClear() {
    MenuBar &bar = WaveTMenu::WaveTMenu();
    Select(1);
    QVERIFY(bar.trigger("EditCopy"));
    QCOMPARE(W::WAVE_COPY, W::WaveSysexCol[1]);
    QVERIFY(bar.trigger("EditPaste"));
    QVERIFY(bar.trigger("EditPaste"));
    // Four entries plus two pastes. Pasted copies go to the end and the selection stays on row 1,
    // so the delete that follows removes the original Bravo and wave 2 becomes the one with slot
    // byte 5.
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(6));
    QCOMPARE(W::WaveSysexCol[4], W::WAVE_COPY);
    QCOMPARE(W::WaveSysexCol[5], W::WAVE_COPY);
    QCOMPARE(grid().Row, 1);
    QVERIFY(bar.trigger("EditDelete"));
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(5));
    QCOMPARE(W::get_Wave_SlotNo(2), 5);
    QVERIFY(bar.trigger("EditClear"));
    QVERIFY(W::WaveSysexCol.empty());
    QVERIFY(!grid().isVisible());
    // With the list empty: copy, SEND and SLOT do nothing; paste shows the list again.
    sys->ClearSent();
    QVERIFY(bar.trigger("EditCopy"));
    w->Send_Slot();
    w->ChangeSlot();
    // The copied wave outlives Clear, so it can be pasted into the empty list. The one entry this
    // leaves is the starting point of the next test.
    QVERIFY(bar.trigger("EditPaste"));
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(1));
    QVERIFY(grid().isVisible());
    QCOMPARE(w->WaveGrid_GetCaption(0, 0), QStringLiteral("1"));
  }

  void fileItemsAddLoadAndSave() {
    MenuBar &bar = WaveTMenu::WaveTMenu();
    const QString syx = QString::fromStdString((dir / "waves.syx").string());
    Write(syx.toStdString(), Cat({Dump(), Wave(33, "FromSyx"), Dump(), Wave(34, "Second")}));
    paths.push_back(syx);
    QVERIFY(bar.trigger("FileAddWavetableSysExFile"));
    // One wave left by the edit test plus the two in the file; the dumps around them are skipped.
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(3));
    QCOMPARE(W::get_Wave_Name(3), std::string("Second  "));
    const QString dumps = QString::fromStdString((dir / "dumps.syx").string());
    Write(dumps.toStdString(), Cat({Dump(), Dump()}));
    paths.push_back(dumps);
    w->ButLoad()->Changed();
    QCOMPARE(shown.last(), "message: No VEZ 3 Wave Data found in this file!\n" + dumps +
                               "\nNone of its 2 messages is a wavetable: the first begins F0 01 31 02, where a "
                               "wavetable begins F0 01 31 6A.");
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(3));
    // Save as a wavetable file, clear, load it back.
    const QString file = QString::fromStdString((dir / "set.vez3wt").string());
    paths.push_back(file);
    QVERIFY(bar.trigger("FileSaveWavetables"));
    const std::vector<Bytes> kept = W::WaveSysexCol;
    QVERIFY(bar.trigger("EditClear"));
    paths.push_back(file);
    QVERIFY(bar.trigger("FileLoadWavetables"));
    QCOMPARE(W::WaveSysexCol, kept);
    QVERIFY(grid().isVisible());
    // The generator's page: with no address known the item and the button
    // each say so; with one, the button opens it.
    const QStringList noAddress{"message: " + QString::fromLatin1(WaveManWindow::kNoGeneratorAddress)};
    shown.clear();
    QVERIFY(bar.trigger("WaveTableGeneratorMenu"));
    QCOMPARE(shown, noAddress);
    shown.clear();
    QTest::mouseClick(w->ButAdd(), Qt::LeftButton);
    QCOMPARE(shown, noAddress);
    shown.clear();
    WaveManWindow::GeneratorAddress = "https://example.org/generator";
    QTest::mouseClick(w->ButAdd(), Qt::LeftButton);
    QCOMPARE(shown, QStringList{"web: https://example.org/generator"});
    // The address is static and would otherwise stay set for whatever runs later in this process.
    WaveManWindow::GeneratorAddress.clear();
  }

  // Each damaged file through ADD and File > Load Wavetables: refused with a
  // message naming the file and the fault (ADD's for a file without a
  // wavetable says so, the file and why), the list as it was, nothing sent.
  void damagedFilesAreRefusedAndChangeNothing() {
    MenuBar &bar = WaveTMenu::WaveTMenu();
    const Bytes two = Cat({Wave(33, "One"), Wave(34, "Two")});
    Bytes high = two;
    // The first message is 137 bytes long, so index 137 + 13 = 150 is the fourteenth byte of the
    // second one. The report has to count within the message and not from the start of the file.
    high[Wave(33, "One").size() + 13] = 0x94; // byte 14 of the second
    Bytes random(600);
    // A fixed start value gives the same bytes on each run, so a failure can be repeated. The
    // unsigned product wraps at 32 bits, and the top eight bits of each step are used.
    std::uint32_t x = 5;
    for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    const QString noWaves = QStringLiteral("No VEZ 3 Wave Data found in this file!");
    Bytes otherHeader = Wave(33, "One");
    otherHeader[3] = 0x6B;
    const QString notWave = QStringLiteral("not a whole Vez 3 wavetable: ");
    const QString notWhole = QStringLiteral("not a whole system-exclusive message: ");
    struct Case {
      const char *what;
      Bytes content;
      QString add, load; // what each says; "" for a refusal with any reason
    };
    // ADD and Load are given separate texts because they judge a file differently. Sixteen bytes
    // of 41h, for example, make ADD name the first stray byte, while Load reports that there is no
    // message at all. In the texts starting with noWaves, %1 stands for the file's path.
    const std::vector<Case> cases{
        {"empty", {}, "was not loaded: it is empty.", "was not loaded: it is empty."},
        {"short", Bytes(16, 0x41), "was not loaded: its byte 1 is 41h, outside any system-exclusive message.",
         "was not loaded: it holds no system-exclusive message."},
        {"cut by one byte", Bytes(two.begin(), two.end() - 1), "message 2 in it is " + notWave + "it does not end with F7.",
         "message 2 in it is " + notWhole + "it does not end with F7."},
        {"random", random, "", ""},
        {"bit 7 set in a data byte", high, "message 2 in it is " + notWave + "its byte 14 is 94h; data bytes must be below 80h.",
         "message 2 in it is " + notWhole + "its byte 14 is 94h; data bytes must be below 80h."},
        {"program dumps only", Cat({Dump(), Dump()}),
         noWaves + "\n%1\nNone of its 2 messages is a wavetable: the first begins F0 01 31 02, where a wavetable "
                   "begins F0 01 31 6A.",
         "was not loaded: it holds no wavetable."},
        {"a wrong header byte", otherHeader,
         noWaves + "\n%1\nIts one message begins F0 01 31 6B, where a wavetable begins F0 01 31 6A.",
         "was not loaded: it holds no wavetable."},
    };
    const std::vector<Bytes> before = W::WaveSysexCol;
    QVERIFY(!before.empty());
    const QString file = QString::fromStdString((dir / "damaged.syx").string());
    for (const Case &c : cases) {
      Write(file.toStdString(), c.content);
      for (const bool add : {true, false}) {
        shown.clear();
        sys->ClearSent();
        paths.push_back(file);
        QVERIFY(bar.trigger(add ? "FileAddWavetableSysExFile" : "FileLoadWavetables"));
        const QString said = shown.filter(QStringLiteral("message: ")).join(QLatin1Char('|'));
        const QString expected = add ? c.add : c.load;
        QVERIFY2(!said.isEmpty(), c.what);
        // A text starting with noWaves is compared whole. The others are checked at both ends, and
        // the two may overlap: for the empty file, the words "was not loaded: " belong to the
        // expected start and to the expected end. An empty expectation asks just for some message,
        // which the check above has made sure of.
        if (expected.startsWith(noWaves)) QCOMPARE(said, "message: " + expected.arg(file));
        else if (!expected.isEmpty())
          QVERIFY2(said.startsWith("message: The file \"" + file + "\" was not loaded: ") && said.endsWith(expected),
                      qPrintable(QString::fromLatin1(c.what) + ": " + said));
        QVERIFY2(W::WaveSysexCol == before, c.what);
        QCOMPARE(grid().Rows, GridModel::Int(before.size()));
        QTest::qWait(5);
        QVERIFY2(sent().empty(), c.what);
      }
    }
    // A system-exclusive file is messages back to back, as Save writes a
    // wavetable file: Load and ADD refuse one with bytes beside them (ADD
    // still takes the wavetables out of a file with other messages).
    const struct {
      const char *what;
      Bytes content;
      QString why;
    } beside[] = {
        {"a byte after its end", Cat({two, Bytes{0x0A}}), "it holds 1 byte after its last system-exclusive message."},
        {"a byte between its messages", Cat({Wave(33, "One"), Bytes{0x00}, Wave(34, "Two")}),
         "its byte 138 is 00h, outside any system-exclusive message."},
    };
    for (const auto &c : beside)
      for (const char *item : {"FileLoadWavetables", "FileAddWavetableSysExFile"}) {
        Write(file.toStdString(), c.content);
        shown.clear();
        paths.push_back(file);
        QVERIFY(bar.trigger(item));
        QCOMPARE(shown.filter(QStringLiteral("message: ")),
                 QStringList{"message: The file \"" + file + "\" was not loaded: " + c.why});
        QVERIFY2(W::WaveSysexCol == before, c.what);
      }
  }

  void resizingKeepsWholeRows() {
    // The part of the window's height outside the content, such as the menu bar. Adding it to each
    // resize lets the test state content heights.
    const int extra = w->height() - w->content()->height();
    w->resize(700, 100 + extra);
    QTRY_COMPARE(w->content()->height(), 100);
    // The grid starts at y = 50, so a content height of 100 leaves room for one whole row of 46
    // pixels, and 314 leaves 264, enough for five rows or 230. The SEND button follows the grid's
    // bottom edge: 50 + 46 - 18 = 78, and 50 + 230 - 18 = 262. The extra width does not widen the
    // grid.
    QCOMPARE(grid().geometry(), QRect(6, 50, 321, 46));
    QCOMPARE(w->ButSend()->y(), 78);
    w->resize(414, 314 + extra);
    QTRY_COMPARE(grid().height(), 230);
    QCOMPARE(w->ButSend()->y(), 262);
  }

  void keysGoToTheNotesAndActivationLoadsTheStrip() {
    keys.clear();
    // Stands in for the editor's shortcut handling and logs each key with its flag, so "x+" means
    // that the window passed the key on with the flag set.
    ui::editXServices().isShortcut = [this](const std::string &key, bool flag) {
      keys.push_back(key + (flag ? "+" : "-"));
      return false;
    };
    QVERIFY(w->Event_KeyDown(QStringLiteral("x")));
    QCOMPARE(keys, std::vector<std::string>{"x+"});
    // Changed behind the strip's back, so the strip can show 3 only if activation reads the
    // parameter again. That refresh must not count as an edit, hence the check that nothing was
    // sent.
    Zaz_2_Module::ParObj(11)->xValue = 3;
    sys->ClearSent();
    w->Event_Activate();
    QCOMPARE(w->SHAP()->XarV->xValue, 3);
    QTest::qWait(20);
    QVERIFY(sent().empty());
  }

  void closeHidesAndTheQuitWritesNamesAndAnEmptiedStore() {
    MenuBar &bar = WaveTMenu::WaveTMenu();
    QVERIFY(bar.trigger("FileClose"));
    QVERIFY(!w->isVisible());
    QVERIFY(WaveMan::Exists());
    // An ordinary close just hides the window; the names file must not appear before the close
    // made while quitting.
    QVERIFY(!fs::exists(W::WaveNamesPath()));
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    QVERIFY(w->isVisible());
    QVERIFY(bar.trigger("EditClear"));
    // Set around the close alone, which makes it count as the application's quit. It is cleared at
    // once so that the later teardown does not run in the quitting state.
    Application::SetQuitting(true);
    w->close();
    Application::SetQuitting(false);
    // The list was emptied just before, and the store written earlier held waves. A size of 0
    // shows that the empty list replaced it and the old waves will not come back at the next
    // start.
    QCOMPARE(fs::file_size(dir / "prefs" / "Brennicolde" / W::kStoreName), std::uintmax_t(0));
    std::ifstream in(W::WaveNamesPath());
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    QCOMPARE(lines, 81);
  }
};

// Supplies main() with a Qt application and runs the private slots. The moc file is included below
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(WaveManTest)
#include "WaveMan_test.moc"
