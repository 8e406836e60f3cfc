// The editor as main() starts it. Every place that a menu item, a key, a drawn
// button or a row's menu reaches in another part of the program is filled once
// the windows are up, and every menu item finds its handler; every window that
// a command names is there to be shown; no application-wide key takes a key
// that a menu item owns (the librarian's Delete key deletes); a help page that
// no program can open is named in a message; a quit that can save nothing
// names every file in one message, the windows' stores among them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QShortcut>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "core/app/Hooks.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/globals/Global_Module.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/params/MenuTree.h"
#include "core/phantom/PhantomClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/transfer/SysexClass.h"
#include "core/transfer/Transmit_Support.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Menus.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"
#include "ui/controls/ProgramLists.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/StatWin.h"
#include "core/banks/Bank_Module.h"
#include "core/editor/ContentViews.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/IntroCon.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/librarian/LibrarianTestWorld.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/controls/QvmBut.h"
#include "ui/generators/MousePad.h"
#include "ui/generators/panels/GenFilters_cont.h"
#include "ui/generators/panels/SndMutCont.h"
#include "ui/generators/patchmaker/PatchMaker.h"
#include "ui/keyboard/VPiano.h"
#include "ui/library/AddToWin.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/files/PstLoader.h"
#include "ui/library/ProgSearch.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/transfer/ADOSUP.h"
#include "support/Modal.h"
#include "ui/app/StoreWindows.h"
#include <QLineEdit>
#include <QPushButton>

using namespace vez3;

namespace {

// The places left empty among every member of every hook table.
QStringList UnsetPlaces() {
  QStringList names;
  for (const std::string &name : hooks::UnsetMembers()) names << QString::fromStdString(name);
  return names;
}

} // namespace

class RunningEditorTest : public QObject {
  Q_OBJECT
  QStringList messages;  // messages and errors shown
  QStringList opened;    // the titles of the open dialogs, each cancelled
  QStringList asked;     // every box and dialog, "kind: text"
  bool quitting = false; // questions answered Yes (else No)
  ui::EditXWindow *w = nullptr;

  // Every window but the main one closed (a modal one would take the keys).
  void CloseOtherWindows() {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w && top->isVisible()) top->close();
    QCoreApplication::processEvents();
  }
  static QAction *Item(QWidget &window, const char *name) {
    return window.findChild<QAction *>(QString::fromLatin1(name));
  }

private slots:
  void initTestCase() {
    MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      if (kind == QLatin1String("message")) messages << text;
      if (kind == QLatin1String("open")) opened << text;
      asked << kind + ": " + text;
      DialogAnswer a;
      a.button = kind == QLatin1String("yesno") && quitting ? 1 : 0;
      a.real = kind == QLatin1String("web");
      return a;
    });
    Application::SetExceptionReporter([this](const std::string &what) { messages << QString::fromStdString(what); });
    ui::Startup();
    w = &ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The editor runs once what follows the first paint is done (MIDI, the hidden views).
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(*w), 10000);
  }

  // Every window a command names, opened as the commands open it; then every
  // place is filled.
  void everyPlaceTheCommandsReachIsFilled() {
    const std::set<std::string> named = {"EditX",       "P_BANK",     "SNAP",        "PhanSnd",    "VPiano",
                                         "MousePad",    "WaveMan",    "BankPreview", "ProgSearch", "Seq_Lib_Win",
                                         "Flt_Lib_Win", "PatchMaker", "PrefWin"};
    QStringList missing;
    for (const std::string &name : named)
      if (!Windows::registry().count(name)) missing << QString::fromStdString(name);
    QVERIFY2(missing.isEmpty(), qPrintable("windows no command can show: " + missing.join(", ")));
    for (const auto &[name, show] : Windows::registry()) QVERIFY(Windows::ShowWindow(name));
    Call(midiServices().ShowSequencer);
    Call(midiServices().ShowMidiSetup);
    QCoreApplication::processEvents();
    // Every item of every window's bar finds a handler (an item without one is
    // disabled as its menu opens).
    QStringList unhandled;
    for (QWidget *top : QApplication::topLevelWidgets()) {
      auto *bar = top->isVisible() ? top->findChild<QMenuBar *>() : nullptr;
      if (!bar) continue;
      for (QMenu *m : bar->findChildren<QMenu *>()) {
        emit m->aboutToShow();
        for (QAction *a : m->actions())
          if (!a->isSeparator() && !a->menu() && !a->text().isEmpty() && !a->isEnabled())
            unhandled << QString::fromLatin1(top->metaObject()->className()) + " " + a->objectName();
      }
    }
    const QStringList unset = UnsetPlaces();
    // Every table registers itself as its file loads: about 190 places in all.
    int places = 0;
    for (const hooks::Table &table : hooks::Tables()) table.walk([&places](const char *, bool) { ++places; });
    QVERIFY2(places > 150, qPrintable(QString::number(places)));
    CloseOtherWindows();
    QVERIFY2(unset.isEmpty(), qPrintable("left unset in the running editor: " + unset.join(", ")));
    QVERIFY2(unhandled.isEmpty(), qPrintable("menu items without a handler: " + unhandled.join(", ")));
  }

  // "Load Single Program" from each of its places opens its file dialog.
  void loadSingleProgramOpensItsDialogFromEveryPlace() {
    const std::vector<std::pair<const char *, std::function<void()>>> places = {
        {"the key Ctrl+0",
         [this] {
           w->activateWindow();
           QVERIFY(QTest::qWaitForWindowActive(w));
           QTest::keyClick(w->content(), Qt::Key_0, Qt::ControlModifier);
         }},
        {"File > Load Single Program", [this] { Item(*w, "ProgramLoadSingleProgram")->trigger(); }},
        {"the librarian's Load Single Program",
         [] {
           Windows::ShowWindow("P_BANK");
           Item(ui::P_BANK(), "Librarian_LoadSingleProgram")->trigger();
         }},
        {"a bank row's Load Program",
         [this] {
           ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
           List_Box_Class &list = *w->PRBK().BankHolder().PBGrid(1);
           QVERIFY(QTest::qWaitForWindowExposed(&list));
           sim::ChooseInPopup(QStringLiteral("Load Program"));
           QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(20, list.rowViewportPosition(5) + 10));
         }},
    };
    QStringList dead;
    for (const auto &[place, choose] : places) {
      opened.clear();
      choose();
      if (opened != QStringList{QStringLiteral("Load Vez 3 Program")})
        dead << QString::fromLatin1(place) + " (" + opened.join(", ") + ")";
    }
    QVERIFY2(dead.isEmpty(), qPrintable(dead.join("; ")));
  }

  // The debug windows' keys are application-wide: none is a menu item's key,
  // and the librarian's Delete key deletes the selected record.
  void aKeyThatAMenuItemOwnsGoesToThatItem() {
    for (const auto &[name, show] : Windows::registry()) Windows::ShowWindow(name);
    std::set<QString> menuKeys;
    for (QWidget *widget : QApplication::allWidgets())
      for (QAction *a : widget->actions())
        if (!a->shortcut().isEmpty()) menuKeys.insert(a->shortcut().toString());
    CloseOtherWindows();
    QVERIFY(menuKeys.count(QKeySequence(QStringLiteral("Ctrl+Shift+Alt+D")).toString()));
    int appKeys = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
      for (QShortcut *k : top->findChildren<QShortcut *>()) {
        if (k->context() != Qt::ApplicationShortcut) continue;
        ++appKeys;
        QVERIFY2(!menuKeys.count(k->key().toString()), qPrintable(k->key().toString()));
      }
    QCOMPARE(appKeys, 2);

    Library_Class &lib = *NewLibrary_Module::PLIB;
    const std::int64_t before = lib.getCatSize(4);
    lib.AddItem(ui::LibrarianTestWorld::Program("Delete Me", 4), 4);
    lib.Current_Cat = 4;
    ui::P_BANKWindow &librarian = ui::P_BANK();
    Windows::ShowWindow("P_BANK");
    librarian.DISPLAY_CATS();
    ui::LibrarianTestWorld::Mark(librarian.LibGrid(), {int(before)});
    librarian.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&librarian));
    QTest::keyClick(&librarian, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(lib.getCatSize(4), before);
  }

  // Each window without a bar of its own, opened by its own command, shows
  // no bar and has its designed size; the editor's keys work while it is in
  // front. The sequencer window keeps its size when it is opened again.
  void windowsWithoutABarHaveTheirSizeAndTheEditorsKeys() {
    CloseOtherWindows();
    struct Case {
      const char *name;
      std::function<void()> open;
      std::function<Window *()> window;
      QSize size;
    };
    const std::vector<Case> cases = {
        {"X-Y Pad", [this] { Item(*w, "OptionsXYPad")->trigger(); }, [] { return &MousePad::MousePad(); }, {204, 368}},
        {"V-Piano", [this] { Item(*w, "OptionsVPiano")->trigger(); }, [] { return &VPiano::VPiano(); }, {976, 120}},
        {"status window",
         [this] {
           w->activateWindow();
           QVERIFY(QTest::qWaitForWindowActive(w));
           QTest::keyClick(w->content(), Qt::Key_P); // an octave key
           if (StatWin_Exists()) StatWin().Timer1->setMode(Timer::Off); // kept open to be measured
         },
         []() -> Window * { return StatWin_Exists() ? &StatWin() : nullptr; }, {275, 20}},
        {"Patch Maker", [this] { Item(*w, "SoundGeneratorsPatchMaker")->trigger(); },
         [] { return &ui::PatchMaker::PatchMaker(); }, {748, 462}},
        {"Filter Templates", [this] { Item(*w, "FileFilterTemplates")->trigger(); },
         [] { return &Flt_Lib_Win::Flt_Lib_Win(); }, {414, 314}},
        {"Step Sequencer Templates", [this] { Item(*w, "FileSequencerTemplates")->trigger(); },
         [] { return &Seq_Lib_Win::Seq_Lib_Win(); }, {414, 314}},
        {"Add To Librarian",
         [this] {
           Item(*w, "OptionsProgramGenetics")->trigger();
           QvmBut &add = w->SndMut().GFT().BUT_ADD();
           QVERIFY(QTest::qWaitForWindowExposed(&add));
           QTest::mouseClick(&add, Qt::LeftButton, {}, QPoint(5, 5));
         },
         [] { return static_cast<Window *>(ui::AddToWinOpen()); }, {291, 110}},
        {"Sequencer", [this] { Item(*w, "ParametersSequencer")->trigger(); }, [] { return &ui::SeqGP(); }, {920, 700}},
    };
    QStringList wrong;
    for (const Case &c : cases) {
      c.open();
      Window *win = c.window();
      if (!win || !QTest::qWaitForWindowExposed(win)) {
        wrong << QString::fromLatin1(c.name) + " did not open";
        continue;
      }
      if (win->menuWidget()) wrong << QString::fromLatin1(c.name) + " shows a menu bar";
      if (win->size() != c.size || win->content()->size() != c.size)
        wrong << QStringLiteral("%1 is %2 x %3").arg(c.name).arg(win->width()).arg(win->height());
      // "Load Single Program" by its key, with this window in front.
      win->activateWindow();
      if (!QTest::qWaitForWindowActive(win)) {
        wrong << QString::fromLatin1(c.name) + " did not come to the front";
      } else {
        opened.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : win->content(), Qt::Key_0,
                        Qt::ControlModifier);
        if (opened != QStringList{QStringLiteral("Load Vez 3 Program")})
          wrong << QString::fromLatin1(c.name) + ": Ctrl+0 opened " + opened.join(", ");
      }
    }
    // Closed and opened again, twice: the sequencer window keeps its size.
    for (int again = 0; again < 2; ++again) {
      ui::SeqGP().close();
      QCoreApplication::processEvents();
      Item(*w, "ParametersSequencer")->trigger();
      QVERIFY(QTest::qWaitForWindowExposed(&ui::SeqGP()));
      if (ui::SeqGP().size() != QSize(920, 700))
        wrong << QStringLiteral("Sequencer reopened at %1 x %2").arg(ui::SeqGP().width()).arg(ui::SeqGP().height());
    }
    CloseOtherWindows();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
  }

  // Each command of the librarian's bar reaches what it names in the running
  // editor: the main window's views, the windows, the file dialogs, the Bank
  // Loader, the copy buffer, the OS-update dialog, and the refusal of what
  // needs the synthesizer while no MIDI output is open.
  void theLibrariansBarReachesWhatItNames() {
    CloseOtherWindows();
    ui::P_BANKWindow &librarian = ui::P_BANK();
    Windows::ShowWindow("P_BANK");
    QVERIFY(QTest::qWaitForWindowExposed(&librarian));
    MenuBar &bar = librarian.MenuBank();
    ui::P3_FunctionsModule::GlbNoShow = true; // the global-settings reminder is answered elsewhere
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 3;
    ui::LibrarianTestWorld::Mark(librarian.PrgGrid(), {3});
    const auto slot = Declaration_Module::Slot(1, 3);
    QVERIFY(slot);
    const std::string slotName = slot->trimName();
    const auto shown = [](QWidget *window) { return window && window->isVisible(); };
    const auto view = [](int v) { return [v] { return ui::P3_FunctionsModule::Display_Type == v; }; };
    const auto askedFor = [this](const QString &box) { return [this, box] { return asked.contains(box); }; };
    QString updater;
    const QString noOutput = QStringLiteral("message: ") + QString::fromLatin1(Module_MIDI::kNoOutput);
    struct Case {
      const char *item;
      std::function<bool()> reached;
      std::function<void()> answer; // a modal dialog the command opens, answered
    };
    const std::vector<Case> cases = {
        {"File_ProgramBanks", view(ContentViews::kBank), {}},
        {"Generator_Morpher", view(ContentViews::kMorpher), {}},
        {"MIDI_GlobalSettings", view(ContentViews::kGlobal), {}},
        {"Generator_Genetics", view(ContentViews::kGenetics), {}},
        {"File_PhantomProgramBanks", [&] { return shown(ui::PhanSndOpen()); }, {}},
        {"Bank_Search", [&] { return shown(ui::ProgSearchOpen()); }, {}},
        {"Options_Piano", [&] { return shown(&VPiano::VPiano()); }, {}},
        {"Options_XYPad", [&] { return shown(&MousePad::MousePad()); }, {}},
        {"MIDI_MidiSetup", [&] { return MIDI_IO_Exists() && shown(&MIDI_IO()); }, {}},
        {"Help_About", [this] { return w->IntroPanel().isVisible(); }, {}},
        {"File_LoadFactoryPresets", [&] { return shown(ui::PstLoaderOpen()); }, {}},
        {"File_LoadAll", askedFor("open: Load VEZ 3 Programs"), {}},
        {"File_LoadSysexFile", askedFor("open: Load Raw Sysex Data"), {}},
        {"File_SaveAllBanksasSysexFile", askedFor("save: Save Raw Sysex Data As"), {}},
        {"File_SaveAll", askedFor("save: Save Vez 3 All Banks Data As"), {}},
        {"Bank_LoadUserBank", askedFor("open: Load Vez 3 Program Bank"), {}},
        {"Bank_SaveUserBank", askedFor("save: Save Vez 3 Program Bank"), {}},
        {"Librarian_LoadFile", askedFor("open: Load VEZ 3 Programs"), {}},
        {"Librarian_LoadSingleProgram", askedFor("open: Load Vez 3 Program"), {}},
        {"Bank_Copy",
         [&] {
           const Library_Class &lib = *NewLibrary_Module::PLIB;
           return lib.COPY_COUNT == 1 && lib.COPY[0].trimName() == slotName;
         },
         {}},
        // No MIDI output is open here: what writes to the synthesizer, or
        // asks it for programs, is refused before it starts.
        {"Bank_Rename", askedFor(noOutput), {}},
        {"Bank_Paste", askedFor(noOutput), {}},
        {"MIDI_ReceiveUserBank", askedFor(noOutput), {}},
        {"MIDI_TransmitUserBank", askedFor(noOutput), {}},
        {"Help_OSUpdate", [&] { return !updater.isEmpty(); },
         [&] {
           sim::AnswerModal<ui::ADOSUP>([&](ui::ADOSUP &d) {
             updater = d.windowTitle();
             d.close();
           });
         }},
    };
    QStringList dead;
    for (const Case &c : cases) {
      asked.clear();
      if (c.answer) c.answer();
      if (!bar.trigger(c.item)) {
        dead << QString::fromLatin1(c.item) + " (not triggered)";
        continue;
      }
      if (!QTest::qWaitFor(c.reached, 3000)) dead << QString::fromLatin1(c.item) + " (" + asked.join(", ") + ")";
    }
    ui::P3_FunctionsModule::GlbNoShow = false;
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
    w->IntroPanel().HideMe();
    CloseOtherWindows();
    QVERIFY2(dead.isEmpty(), qPrintable("reached nothing: " + dead.join("; ")));
  }

  // With no program to open it, or one that fails, the help page is named.
  void aHelpPageNoProgramCanOpenIsNamed() {
    const QString page = QString::fromStdString(ui::editXServices().HelpAddress);
    QVERIFY(!page.isEmpty());
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    const auto opener = [&bin](int status) {
      QFile f(bin.filePath(QStringLiteral("xdg-open")));
      if (status < 0) {
        f.remove();
        return;
      }
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(status) + "\n");
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> places = {
        {"Help On Line", [this] { Item(*w, "HelpHelpOnLine")->trigger(); }},
        {"the librarian's On-Line Help", [] { Item(ui::P_BANK(), "Help_HelpOnLine")->trigger(); }},
        {"the About panel's address",
         [this] {
           ui::editXServices().ShowAbout();
           QTest::mouseClick(w->IntroPanel().URLCAP(), Qt::LeftButton, {}, QPoint(5, 5));
           w->IntroPanel().HideMe();
         }},
    };
    qputenv("PATH", bin.path().toLocal8Bit());
    for (const int status : {-1, 3, 0}) { // no opener, an opener that finds no program, one that opens it
      opener(status);
      for (const auto &[place, choose] : places) {
        messages.clear();
        choose();
        if (status == 0) {
          QTest::qWait(300);
          QVERIFY2(messages.isEmpty(), place);
          continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
        QVERIFY2(messages.first().contains("\"" + page + "\""), qPrintable(messages.first()));
      }
    }
    qputenv("PATH", path);
  }

  // The last test. A quit that can write nothing into the data folder (here a
  // file stands where the folder was) names every file it could not save in
  // one message, each by its whole path: the template and wavetable windows'
  // stores too, each with something to keep.
  void aQuitThatCannotSaveNamesEveryFileOnceByItsWholePath() {
    storewindows::GiveEachSomethingToKeep();
    const QString data = DataFolder();
    const QString kept = data.chopped(1) + QStringLiteral(".kept");
    QVERIFY(QDir(data).exists());
    QDir(kept).removeRecursively();
    QVERIFY(QDir().rename(data, kept));
    QFile standIn(data.chopped(1));
    struct Restore { // the folder back for the next run in this home
      QString folder, kept;
      ~Restore() {
        QFile::remove(folder);
        QDir().rename(kept, folder);
      }
    } restore{data.chopped(1), kept};
    QVERIFY(standIn.open(QIODevice::WriteOnly));
    standIn.close();
    messages.clear();
    quitting = true;
    QVERIFY(w->close());
    QCOMPARE(messages.size(), 1);
    QStringList lines = messages.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.takeFirst(), QStringLiteral("These files could not be saved:"));
    QStringList names;
    for (const QString &line : lines) {
      QVERIFY2(line.startsWith("\"" + data) && line.endsWith(QLatin1Char('"')), qPrintable(line));
      names << line.mid(data.size() + 1).chopped(1);
    }
    for (const char *name : {"qvmmidivez3.ini", "vez3_lib.ini", "VEZ_3_user.dat", "vez3pro.ini", "p3phantombanks.dat",
                             "vez3rf.ini", "Vez3seqlib.ini", "Vez3fltlib.ini", "vez3wave.nam", "Vez3wavlib.dat"})
      QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(", ")));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Application::SetExceptionReporter(nullptr);
  }
};

QTEST_MAIN(RunningEditorTest)
#include "RunningEditor_test.moc"
