// The four menu bars against their tables: menus, items in order, captions,
// shortcuts, kinds and arrays; one bar per accessor; the run-time captions and
// visibility of the librarian and Phantom bars; the application's bar and
// handlers.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "core/menus/ModPop.h"
#include "platform/toolkit/Surface.h"
#include "ui/menus/Commands.h"
#include "ui/menus/MenuBars.h"

using namespace vez3;
using namespace vez3::ui;

namespace {

// Menu by menu: "Menu=Caption: item|item|..." with "-" for separators, an
// item array's member as "Name#i", submenus' items right after their own.
QStringList Outline(const std::vector<MenuSpec> &table) {
  // Walks the table once and turns each menu into one string. A row without a parent opens a new
  // string and the rows after it are appended to that one, so the table must begin with such a
  // row: last() on an empty list is invalid. Nesting leaves no mark in the result, which is why
  // the tests check the parent of some submenu items separately.
  QStringList menus;
  for (const MenuSpec &r : table) {
    if (r.parent.isEmpty()) {
      menus << r.name + "=" + r.caption + ":";
      continue;
    }
    QString entry = r.caption == "-" ? QStringLiteral("-") : r.caption;
    // A negative index marks a row that belongs to no array. Members count from 0, so the first
    // bank of an array reads "Program Bank U1#0".
    if (r.index >= 0) entry += "#" + QString::number(r.index);
    // The colon that ends a fresh menu string tells that no item has been added yet.
    // "EditMenu=&Edit:" takes "Paste Program" as it is, and the next row is added as "|Copy
    // Program".
    menus.last() += (menus.last().endsWith(':') ? "" : "|") + entry;
  }
  return menus;
}

// Every item that has a shortcut: "Name=Shortcut".
QStringList Shortcuts(const std::vector<MenuSpec> &table) {
  // Keeps the order of the table, so comparing the result with a list also pins the order of the
  // rows.
  QStringList out;
  for (const MenuSpec &r : table)
    if (!r.shortcut.isEmpty()) out << r.name + "=" + r.shortcut;
  return out;
}

int Count(const std::vector<MenuSpec> &table, const QString &menu) {
  // Items below a menu, its submenus' items included.
  QStringList parents{menu};
  // One pass is enough only because a submenu's row stands before the rows it holds: a row is
  // counted when its parent's name is already in the list. A row placed ahead of its submenu would
  // be missed.
  int n = 0;
  for (const MenuSpec &r : table)
    if (parents.contains(r.parent)) {
      ++n;
      // Added for each counted row, submenu or not. A name that no row has as its parent simply
      // never matches.
      parents << r.name;
    }
  return n;
}

} // namespace

// Each test reads a table through its function and the live bar through its accessor, so a row
// that is right in the table but wrongly built into the bar can be told apart.
class MenuBarsTest : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs this slot after each test, also after a failed one. The tests change captions and
  // visibility on bars that the accessors share, and a failed QCOMPARE returns from its slot at
  // once, so a reset at the end of a test could be skipped.
  void cleanup() { ResetMenuBars(); }

  void editorBarFileAndEdit() {
    const auto t = MenuEditTable();
    const QStringList o = Outline(t);
    // Comes before the indexing below: a failure here leaves the slot, so o[0] and o[1] are not
    // read from a list that is too short.
    QCOMPARE(o.size(), 10);
    QCOMPARE(o[0], QStringLiteral(
        "FileMenu=&File:Load All Vez 3 Data|Save All Vez 3 Data|-|Load Sysex File|Save All Data as Sysex file|-|"
        "Load Single Program|Save Single Program|-|Load Program Bank To|Program Bank U1#0|Program Bank U2#1|"
        "Program Bank U3#2|Program Bank U4#3|Program Bank F5#4|Program Bank F6#5|Program Bank F7#6|"
        "Program Bank F8#7|Save Program Bank|Program Bank U1#0|Program Bank U2#1|Program Bank U3#2|"
        "Program Bank U4#3|Program Bank F5#4|Program Bank F6#5|Program Bank F7#6|Program Bank F8#7|-|"
        "Program Banks|Vez 3 Bank Manager/Librarian|Phantom Program Banks|Program Bank Names|-|Preferences|-|Quit"));
    QCOMPARE(o[1], QStringLiteral("EditMenu=&Edit:Paste Program|Copy Program|Write Program|-|Copy Arp|Paste Arp|-|"
                                  "Copy Sequencer|Paste Sequencer|-|Rename Program|Initialize Program|-|Search"));
    // Separators and submenu rows count too: 20 rows directly in the File menu and 8 in each of
    // its two bank submenus make 36.
    QCOMPARE(Count(t, "FileMenu"), 36);
    QCOMPARE(Count(t, "EditMenu"), 14);
    // The load and save arrays have the same captions, and the outline does not show which submenu
    // holds them. The parent settles it: index 5 is "Program Bank F6" of the load submenu, index 7
    // "Program Bank F8" of the save submenu.
    QCOMPARE(MenuEdit().entry("LoadProgramBankTo", 5)->parent, QStringLiteral("FileLoadProgramBankTo"));
    QCOMPARE(MenuEdit().entry("SaveProgramBankFrom", 7)->parent, QStringLiteral("FileSaveProgramBank"));
    QCOMPARE(MenuEdit().entry("FilePreferences")->kind, MenuKind::AppMenu);
    QCOMPARE(MenuEdit().entry("FileQuit")->kind, MenuKind::Quit);
    QCOMPARE(MenuEdit().entry("AppleAbout")->kind, MenuKind::AppMenu);
    // Counts the rows of any kind but Plain. The three entries checked above are all such rows, so
    // a total of 3 means that no other row has a special kind.
    int special = 0;
    for (const MenuSpec &r : t) special += r.kind != MenuKind::Plain;
    QCOMPARE(special, 3);
  }

  void editorBarMidiToHelp() {
    const auto t = MenuEditTable();
    const QStringList o = Outline(t);
    // mid(2) leaves out the File and Edit menus, which the test before this one compares.
    QCOMPARE(o.mid(2), (QStringList{
        "MIDImnu=MIDI:MIDI Setup|Global Settings|-|Receive Current Program|Transmit Current Program|-|Receive Bank|"
        "Program Bank U1|Program Bank U2|Program Bank U3|Program Bank U4|-|All User Banks|-|Program Bank F5|"
        "Program Bank F6|Program Bank F7|Program Bank F8|Transmit Bank|Program Bank U1|Program Bank U2|"
        "Program Bank U3|Program Bank U4|-|All User Banks|-|Program Bank F5|Program Bank F6|Program Bank F7|"
        "Program Bank F8",
        "ParametersMenu=Parameters:Oscillators|Envelopes|Effect|LFO|Mods 1-16|Mods 17 -32|Sequencer|Last Changed",
        "WaveTablesMenuX=Wavetables:Wavetables", "TemplatesMenu=Templates:Sequencer Templates|Filter Templates",
        "SnapShotMenu=Snap Shots:Add Snapshot|View Snap Shots",
        "SoundGeneratorsMenu=Sound Generators:Program Genetics|Morpher|-|Patch Maker",
        "OptionMenu=Options:Full Screen (Esc Key to exit)|-|V-Piano|X-Y Pad", "HelpMenu=Help:About|Help On Line"}));
    int below = 0;
    for (const char *m : {"MIDImnu", "ParametersMenu", "WaveTablesMenuX", "TemplatesMenu", "SnapShotMenu",
                          "SoundGeneratorsMenu", "OptionMenu", "HelpMenu"})
      below += Count(t, m);
    // The menus' own rows are not part of Count, hence the 8 added for them: 53 rows below these
    // eight menus and the eight themselves give 61.
    QCOMPARE(below + 8, 61);
    QCOMPARE(Shortcuts(t), (QStringList{
        "ProgramLoadSingleProgram=Cmd+0", "ProgramSaveSingleProgram=Cmd+S", "FileProgramBanks=Cmd+B",
        "FileZav308BankManagerLibrarian=Cmd+L", "FilePhantomBanks=Cmd+Shift+Option+L", "FilePreferences=Cmd+'",
        "FileQuit=Cmd+Q", "EditPasteProgram=Cmd+V", "EditCopyProgram=Cmd+C", "EditWriteProgram=Cmd+W",
        "EditRenameProgram=Cmd+N", "EditInitializeProgram=Cmd+I", "EditSearch=Cmd+F", "meuMIDISet=Cmd+M",
        "mueMainSet=Cmd+G", "MIDIReceiveCurrentProgram=Cmd+R", "MIDITransmitCurrentProgram=Cmd+T",
        "ParametersOscillators=Option+O", "ParametersEnvelopes=Option+E", "ParametersEffect=Option+F",
        "ParametersLFO=Option+L", "ParametersMods116=Option+M", "ParametersMods1732=Option+N",
        "ParametersSequencer=Option+S", "ParametersTheLasyChanged=Option+X", "SnapShotAddSnapshot=Cmd+A",
        "SnapShotViewSnapShots=Cmd+Shift+Option+A", "OptionsProgramGenetics=Cmd+Shift+G",
        "OptionsMorpher=Cmd+Shift+M", "SoundGeneratorsPatchMaker=Cmd+Shift+Control+P", "OptionsVPiano=Cmd+P",
        "OptionsXYPad=Cmd+Shift+P"}));
    // The receive items for the factory banks keep their names.
    QCOMPARE(MenuEdit().entry("ReceiveBankProgramBankF2")->caption, QStringLiteral("Program Bank F6"));
    // "&File" and "&Edit" are shown without access keys: Option+F and Option+E are items' keys.
    QStringList titles;
    for (QAction *a : MenuEdit().bar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"File", "Edit", "MIDI", "Parameters", "Wavetables", "Templates", "Snap Shots",
                                  "Sound Generators", "Options", "Help"}));
    // Every shortcut of the bar is bound, once.
    for (const MenuSpec &r : t)
      if (!r.shortcut.isEmpty()) QCOMPARE(MenuEdit().item(r.name)->shortcut(), ParseShortcut(r.shortcut));
    // The loop above takes its expected keys from ParseShortcut, so a mistake in the parser could
    // show on both sides and pass. This line states one key outright: "Cmd" stands for Qt::CTRL,
    // which Qt maps to the Command key on macOS.
    QCOMPARE(MenuEdit().item("ProgramLoadSingleProgram")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  }

  void librarianBar() {
    const auto t = Menu_BankTable();
    QCOMPARE(Outline(t), (QStringList{
        "UntitledMenu8=&File:Load All Data|Save All Data|-|Load Sysex File|Save All Banks as Sysex File|-|"
        "Load Factory Presets (Categorized)|-|Program Banks|Phantom Program Banks|-|Quit",
        "FileMenu=&Bank:Copy|Paste|Rename|Initialize|Edit Program From Bank|-|New Bank|-|Load User Bank Data|"
        "Save User Bank Data As|-|Search",
        "LibrarianMenu=&Librarian:Copy|Paste|Cut|Delete|Edit Program From Lib|Rename Program|-|New Library|-|"
        "Clear Category|-|Load File|Save Library As|Load Single Program|-|Load From User Bank Data|"
        "Add From Top Offspring",
        "MIDIMenu=&MIDI:MIDI Setup|Global Settings|-|Receive User Bank|Transmit User Bank",
        "SoundGeneratorsMenu=Sound &Generators:Program Genetics|Morpher", "Options=&Options:V-Piano|X-Y Pad",
        "ViewMenu=&View:Expanded|Name Only|Names and Category", "HelpMenu=&Help:About|On-Line  Help|OS Updater"}));
    // 56 items, separators included, and the 8 menu rows.
    QCOMPARE(int(t.size()), 64);
    QCOMPARE(Shortcuts(t), (QStringList{
        "File_LoadAll=Cmd+O", "File_SaveAll=Cmd+S", "File_ProgramBanks=Cmd+B",
        "File_PhantomProgramBanks=Cmd+Shift+L", "Bank_Copy=Cmd+C", "Bank_Paste=Cmd+V", "Bank_Rename=Cmd+N",
        "Bank_Initialize=Cmd+I", "Bank_EditProgramFromBank=Cmd+E", "Bank_LoadUserBank=Cmd+Shift+O",
        "Bank_SaveUserBank=Cmd+Shift+S", "Bank_Search=Cmd+F", "Librarian_Copy=Cmd+Shift+Option+C",
        "Librarian_Paste=Cmd+Shift+Option+V", "Librarian_Cut=Cmd+Shift+Option+X",
        "Librarian_Delete=Cmd+Shift+Option+D", "Librarian_EditProgramFromLib=Cmd+Shift+Option+E",
        "Librarian_Rename=Cmd+Shift+Option+N", "MIDI_MidiSetup=Cmd+M", "MIDI_GlobalSettings=Cmd+G",
        "MIDI_ReceiveUserBank=Cmd+R", "MIDI_TransmitUserBank=Cmd+T", "Generator_Genetics=Cmd+Shift+G",
        "Generator_Morpher=Cmd+Shift+M", "Options_Piano=Cmd+P", "Options_XYPad=Cmd+Shift+P"}));
    QCOMPARE(Menu_Bank().entry("Help_About")->kind, MenuKind::AppMenu);
    // Unlike "FileQuit" on the editor bar, which has the kind Quit, this item is an ordinary one.
    QCOMPARE(Menu_Bank().entry("File_Quit")->kind, MenuKind::Plain);
    // No row of this bar is an array member, so its items are found by name alone.
    for (const MenuSpec &r : t) QVERIFY(r.index < 0);

    // The captions the window sets: at opening, and for the bank it draws.
    MenuBar &bar = Menu_Bank();
    Menu_Bank_SynthCaptions(bar);
    Menu_Bank_BankCaptions(bar, 0);
    // Read after both caption calls, so setting the captions for a bank must leave those set at
    // opening as they are.
    QCOMPARE(bar.item("File_LoadAll")->text(), QStringLiteral("Load All VEZ 3 Data"));
    QCOMPARE(bar.item("File_SaveAll")->text(), QStringLiteral("Save All VEZ 3 Data"));
    QCOMPARE(bar.item("Librarian_LoadFile")->text(), QStringLiteral("Load VEZ 3 File"));
    QCOMPARE(bar.item("Bank_LoadUserBank")->text(), QStringLiteral("Load to Bank USER 1"));
    // Banks are passed counting from 0 and shown counting from 1, and the number runs on from the
    // user banks into the factory banks: 0 gives "USER 1" and 5 gives "FACTORY 6". This second
    // call must also replace the captions of the first.
    Menu_Bank_BankCaptions(bar, 5);
    QCOMPARE(bar.item("Bank_SaveUserBank")->text(), QStringLiteral("Save Bank FACTORY 6"));
    QCOMPARE(bar.item("MIDI_TransmitUserBank")->text(), QStringLiteral("Transmit Bank FACTORY 6"));
    QCOMPARE(bar.item("MIDI_ReceiveUserBank")->text(), QStringLiteral("Receive Bank FACTORY 6"));
    QCOMPARE(&Menu_Bank(), &bar);
  }

  void phantomBar() {
    const auto t = Menu_PhantomTable();
    QCOMPARE(Outline(t), (QStringList{
        "FileMenu=&File:New Collection|Load Bank Collection File|Save Bank Collection File As|-|Load Banks From|"
        "From File...|-|User Bank|Bank 0#0|Untitled#1|Untitled#2|Untitled#3|Factory Bank|Untitled#4|Untitled#5|"
        "Untitled#6|Untitled#7|-|Genetics Top OffSpring|Export Bank as SysEx File |User Bank|Bank#0|Untitled#1|"
        "Untitled#2|Untitled#3|Factory Bank|9#4|Untitled#5|Untitled#6|Untitled#7|-|Close",
        "EditMenu=&Edit:Copy Program|Paste Program|Add Current Program|Initialize|-|Write Program|-|Remove Bank|"
        "Add Initialized bank",
        "MIDIMenu=MIDI:Dump to User|Bank#0|Untitled#1|Untitled#2|Untitled#3|Dump to Factory|Untitled#4|Untitled#5|"
        "Untitled#6|Untitled#7"}));
    QCOMPARE(int(t.size()), 54);
    // The table gives Cmd+W to two rows, "FileClose" and "EditWriteProgram". Only the bar settles
    // which one gets the key, so here a row's shortcut and that of its live item can differ.
    QCOMPARE(Shortcuts(t), (QStringList{"FileLoadBankCollectionFile=Cmd+L", "FileSaveBankCollectionFile=Cmd+S",
                                        "LoadFromGeneticsTopOffSpring=Cmd+G", "FileClose=Cmd+W", "EditCopyX=Cmd+C",
                                        "EditPaste=Cmd+V", "EditAddCurrentProgram=Cmd+A", "EditInitialize=Cmd+I",
                                        "EditWriteProgram=Cmd+W"}));
    MenuBar &bar = Menu_Phantom();
    // Ctrl+W reaches "Close" only: one key on two items would fire neither.
    QCOMPARE(bar.item("FileClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    QVERIFY(bar.item("EditWriteProgram")->shortcut().isEmpty());
    // Array members by index, across their two submenus.
    QCOMPARE(bar.entry("UserBankBank", 6)->parent, QStringLiteral("LoadBanksFromFactoryBank"));
    // Indexes 0 to 3 lie in the user submenu and 4 to 7 in the factory one, while the array keeps
    // a single name: member 6 of "DumptoUserBank" is found under the factory submenu.
    QCOMPARE(bar.entry("DumptoUserBank", 6)->parent, QStringLiteral("MIDIDumptoFactory"));
    QCOMPARE(bar.entry("ExportBankSyx", 0)->parent, QStringLiteral("ExportBankasSysExFileUserBank"));

    // Until this call the items carry the table's captions, such as "Untitled" or "9". Afterwards
    // the index alone decides the text in all three arrays: 0 gives "Bank U1", and 4, the first
    // factory bank, "Bank F5".
    Menu_Phantom_ArrayCaptions(bar);
    const QStringList banks{"U1", "U2", "U3", "U4", "F5", "F6", "F7", "F8"};
    for (int i = 0; i < 8; ++i)
      for (const char *array : {"UserBankBank", "ExportBankSyx", "DumptoUserBank"})
        QCOMPARE(bar.item(array, i)->text(), "Bank " + banks[i]);

    // The factory view hides exactly ten items, the whole "Load Banks From" among them.
    Menu_Phantom_ShowPhantomItems(bar, false);
    // QAction::isVisible tells the action's own state, not whether a menu above it is hidden.
    // "Load Banks From" therefore counts as one of the ten, while the entries nested in it still
    // report that they are visible.
    QStringList hidden;
    for (const MenuSpec &r : bar.table())
      if (!bar.item(r.name, r.index)->isVisible()) hidden << r.name;
    QCOMPARE(hidden.size(), 10);
    QVERIFY(bar.menu("FileLoadBankFrom")->menuAction()->isVisible() == false);
    QVERIFY(bar.item("EditInitialize")->isVisible() && bar.item("FileClose")->isVisible());
    // Showing must undo the hiding completely, so the loop asks each row of the table, menus and
    // separators included, and not just the ten.
    Menu_Phantom_ShowPhantomItems(bar, true);
    for (const MenuSpec &r : bar.table()) QVERIFY(bar.item(r.name, r.index)->isVisible());
    // "Load Banks From" ends with "Genetics Top OffSpring": no empty entry.
    QCOMPARE(bar.menu("FileLoadBankFrom")->actions().last()->text(), QStringLiteral("Genetics Top OffSpring"));
  }

  void applicationBarAndHandlers() {
    QCOMPARE(Outline(MenuBarAppTable()), QStringList{"EditMenu=Edit:Voice"});
    QCOMPARE(&MenuBarApp(), &MenuBarApp());
    InstallAppMenus();
    int voiceShown = 0;
    // Takes the place of the real editor window: the handler has only to call the entry registered
    // as "EditX", and the counter shows that it did so exactly once.
    Windows::registry()["EditX"] = [&](bool) { ++voiceShown; };
    // "Voice" brings the editor up; a window without a bar shows none.
    QVERIFY(AppMenuHandlers().dispatch("voicemenu", -1));
    QCOMPARE(voiceShown, 1);
    Window plain;
    plain.resize(120, 80);
    plain.show();
    // menuWidget() is asked because QMainWindow's menuBar() creates an empty bar when there is
    // none, and so could not show that the window has no bar.
    QVERIFY(!plain.menuWidget());

    // "Wavetables" centres the wavetable window at every choice, also when moved.
    Window wave;
    wave.setFixedSize(300, 200);
    RegisterWindow("WaveMan", [&] { return static_cast<QWidget *>(&wave); });
    QVERIFY(App::_WaveTablesMenu_Action());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred = wave.pos(); // of its frame
    // pos() of a top-level window includes its frame, so the frame's width has to be used and not
    // the fixed 300. With an area 1920 wide starting at 0 and a frame of 300, x is (1920 - 300) /
    // 2 = 810.
    QCOMPARE(centred.x(), area.x() + (area.width() - wave.frameGeometry().width()) / 2);
    // The first choice called the action directly, this one goes through the handler by name.
    // Moving the window away first shows that an already open window is centred again; the y
    // coordinate is checked only here, against the first position.
    wave.move(5, 5);
    QVERIFY(AppMenuHandlers().dispatch("wavetablesmenu", -1));
    QCOMPARE(wave.pos(), centred);
    // The "EditX" entry refers to the local voiceShown, so it has to leave the registry before
    // this slot returns.
    Windows::registry().clear();
    SetKeysOfWindowsWithoutABar(nullptr);
  }
};

// QTEST_MAIN creates the QApplication that menu bars and windows need, then runs the private slots
// in the order of their declaration. The .moc include after it is required because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(MenuBarsTest)
#include "MenuBars_test.moc"
