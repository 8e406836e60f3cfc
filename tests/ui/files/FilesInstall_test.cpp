// The data files in the running editor: the kind dialogs and the program,
// bank and snapshot dialogs through the dialog answerer, the bank stores read
// when the bank panel is built and written at quit, and files dropped on the
// voice editor's parameter area and on the bank panel.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "support/ProgramImages.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/panels/EditACon.h"
#include "core/transfer/BankClass.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"
#include "FileTestData.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace fs = std::filesystem;
using namespace vez3::testing_ui_files;
namespace DM = vez3::Declaration_Module;
namespace VOD = vez3::VOD_FileL_Module;

namespace {
// What a drag from another program carries: read from that program at every
// ask, and left empty by a program slow to answer. This one answers the first
// ask of each event only.
class AnswersOnce : public QMimeData {
public:
  QList<QUrl> files;
  mutable int asked = 0;
  bool hasFormat(const QString &type) const override { return type == QLatin1String("text/uri-list"); }
  QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

protected:
  QVariant retrieveData(const QString &type, QMetaType) const override {
    if (type != QLatin1String("text/uri-list") || asked++ > 0) return {};
    QVariantList list;
    for (const QUrl &f : files) list << f;
    return list;
  }
};
} // namespace

class FilesInstallTest : public QObject {
  Q_OBJECT
  fs::path dir;
  std::vector<QString> shown;    // "kind: text" of every box and dialog
  std::deque<QString> paths;     // what the next file dialogs choose
  std::vector<QString> startMessages;
  PRBK_cont *bankPanel = nullptr;
  EditACon *area = nullptr;

  // Sends a drag of one file over the widget and drops it; whether the drag
  // was accepted. `once`: the drag comes from a program that answers only
  // the first ask of each event.
  bool DragAndDrop(QWidget *target, const fs::path &file, bool once = false) {
    AnswersOnce slow;
    QMimeData mime;
    slow.files = {QUrl::fromLocalFile(QString::fromStdString(file.string()))};
    mime.setUrls(slow.files);
    QMimeData *data = once ? static_cast<QMimeData *>(&slow) : &mime;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    slow.asked = 0;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return true;
  }
  void FillBanks() {
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto prg = std::make_shared<P3_program>();
        prg->SetData(Image(b * 128 + p));
        DM::P3_PROG[b][p] = prg;
      }
  }

private slots:
  void initTestCase() {
    dir = fs::temp_directory_path() / ("vez3-files-ui-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    Declarations::MACX = true; // as the start-up sets it: save dialogs of a kind complete extensions
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->INITIALIZE();
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      if ((kind == "open" || kind == "save") && !paths.empty()) {
        a.path = paths.front();
        paths.pop_front();
      }
      return a;
    });
    InstallFiles();
    QVERIFY(FilesInstalled());
    NewRejModule::SetPreferencesFolder((dir / "prefs").string()); // not the shared test home
    // A damaged user store waits in the data folder.
    fs::create_directories(dir / "prefs" / "Brennicolde");
    Write(dir / "prefs" / "Brennicolde" / "VEZ_3_user.dat", Bytes(100, 0x41));
    bankPanel = new PRBK_cont(); // reads the stores
    QVERIFY(shown.empty());      // nothing shown while the panel is being built
    QCoreApplication::processEvents();
    startMessages = shown;
    area = new EditACon();
    // As the main window hands the parameter area's drops on.
    area->host.Drop_File = File_Manager::Drop_File;
    DM::services().ShowMessage = [](const std::string &t) { MsgBox(QString::fromStdString(t)); };
  }
  void cleanupTestCase() {
    delete area;
    delete bankPanel;
    SetDialogAnswerer(nullptr);
    UninstallFiles();
    fs::remove_all(dir);
  }
  void init() {
    shown.clear();
    paths.clear();
  }

  void bankStoresAreReadWhenTheBankPanelIsBuilt() {
    QVERIFY(bankPanel->acceptDrops());
    QVERIFY(VOD::UserStoreLoaded());
    QVERIFY(VOD::FactoryStoreLoaded());
    for (int b = 0; b < 8; ++b) QCOMPARE(DM::P3_PROG[b][127]->Size(), std::size_t(4096));
    // The missing factory store is silent; the damaged user store is kept and reported.
    QCOMPARE(startMessages.size(), std::size_t(1));
    QVERIFY(startMessages[0].startsWith("message: ") && startMessages[0].contains("VEZ_3_user.dat.bad"));
    QCOMPARE(Read(dir / "prefs" / "Brennicolde" / "VEZ_3_user.dat.bad"), Bytes(100, 0x41));
  }

  void filtersOfTheFileTypes() {
    const auto types = DialogTypes({P3_FileTypes::P3_SingleProgram(), P3_FileTypes::RawSysex()});
    QCOMPARE(DialogFilter(types), QStringLiteral("Vez 3 Program, Raw Sysex Data (*.vez3p *.syx);;"
                                                 "Vez 3 Program (*.vez3p);;Raw Sysex Data (*.syx)"));
    QCOMPARE(DialogFilter(DialogTypes({P3_FileTypes::Vez3Banks()})),
             QStringLiteral("Vez 3 Banks (*.vez3b *.syx)"));
  }

  void kindDialogsLoadAndSaveThroughTheMenuEntries() {
    auto &s = editXServices();
    QVERIFY(s.F_LOAD && s.F_SAVE && s.Load_Single_Bank_As && s.Save_Single_Bank_As && s.App_Load_ALL_UserData &&
            s.App_Save_ALL_UserData);
    Write(dir / "os.bin", Bytes{1, 2, 3, 4});
    paths.push_back(QString::fromStdString((dir / "os.bin").string()));
    s.F_LOAD(15, "", 0, 0);
    QCOMPARE(shown, std::vector<QString>{"open: Load Raw Sysex Data"});
    QCOMPARE(Files_Module::FILEMANData, (Bytes{1, 2, 3, 4}));

    FillBanks();
    shown.clear();
    paths.push_back(QString::fromStdString((dir / "all").string())); // no extension typed
    s.F_SAVE(15, "");
    QCOMPARE(shown, std::vector<QString>{"save: Save Raw Sysex Data As"});
    QCOMPARE(fs::file_size(dir / "all.syx"), std::uintmax_t(1024 * 4695));

    shown.clear();
    paths.push_back(QString::fromStdString((dir / "everything.syx").string()));
    s.App_Save_ALL_UserData(); // kind 77 completes ".vez3"
    QCOMPARE(shown, std::vector<QString>{"save: Save Vez 3 All Banks Data As"});
    QCOMPARE(Read(dir / "everything.syx.vez3"), VOD::Save_Synth_All_Banks());

    shown.clear();
    paths.push_back(QString::fromStdString((dir / "bank3").string()));
    QVERIFY(s.Save_Single_Bank_As(2, "Vez 3 Bank 3"));
    QCOMPARE(shown, std::vector<QString>{"save: Save Vez 3 Program Bank"});
    QCOMPARE(fs::file_size(dir / "bank3.vez3b"), std::uintmax_t(600960));
    shown.clear();
    QVERIFY(!s.Load_Single_Bank_As(0, "")); // cancelled
    QCOMPARE(shown, std::vector<QString>{"open: Load Vez 3 Program Bank"});
  }

  void messagesOfTheDialogs() {
    DM::P3_PROG[1][7]->SetData(Bytes(12, 0));
    QVERIFY(!editXServices().Save_Single_Bank_As(1, "x"));
    QCOMPARE(shown, std::vector<QString>{"message: Program Bank not complete!"});
    shown.clear();
    QVERIFY(!File_Manager::Save_Snap_Shots(""));
    QCOMPARE(shown, std::vector<QString>{"message: Nothing to save."});
    shown.clear();
    Write(dir / "bad.vez3p", Bytes(4693, 0x33));
    paths.push_back(QString::fromStdString((dir / "bad.vez3p").string()));
    QVERIFY(!File_Manager::Load_RAM_Program_As("", 0, 0));
    QCOMPARE(shown.size(), std::size_t(2));
    QVERIFY(shown[1].startsWith("message: ") && shown[1].contains("bad.vez3p"));
  }

  void aReceivedProgramIsSavedThroughTheSaveDialog() {
    P3_program p;
    p.SetData(Image(500));
    const Bytes dump = ZZZZZ::Format_P3_program_Edit(p);
    paths.push_back(QString::fromStdString((dir / "received").string()));
    QVERIFY(editorViews().SaveSingleProgramAs);
    editorViews().SaveSingleProgramAs(dump, "My Lead");
    QCOMPARE(shown, std::vector<QString>{"save: Save Vez 3 Program"});
    QCOMPARE(Read(dir / "received.vez3p"), dump);
  }

  void dropsOnTheVoiceEditor() {
    P3_program p;
    p.SetData(sim::ValuesInRange(Image(600)));
    Write(dir / "drop.vez3p", ZZZZZ::Format_P3_program_Edit(p));
    QVERIFY(DragAndDrop(area, dir / "drop.vez3p"));
    QCOMPARE(DM::EVL_EDIT->GetData(), p.GetData());
    Write(dir / "drop.vez3", Bytes(20, 1));
    QVERIFY(!DragAndDrop(area, dir / "drop.vez3")); // not a program file
    Write(dir / "short.vez3p", Bytes(100, 1));
    QVERIFY(DragAndDrop(area, dir / "short.vez3p"));
    QCOMPARE(DM::EVL_EDIT->GetData(), p.GetData());
    // Told once the drop has been answered.
    QVERIFY(shown.empty());
    QTRY_COMPARE(shown.size(), std::size_t(1));
    QVERIFY(shown[0].contains("short.vez3p"));
  }

  // An all-banks file dropped on the bank panel opens the Bank Loader with
  // its four user banks, each program as the file holds it.
  void dropsOnTheBankPanel() {
    FillBanks();
    Write(dir / "banks.vez3", VOD::Save_Synth_All_Banks());
    const P3_program u1p6 = *DM::P3_PROG[0][5], u4p128 = *DM::P3_PROG[3][127];
    QVERIFY(DragAndDrop(bankPanel, dir / "banks.vez3"));
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader && loader->isVisible());
    QCOMPARE(loader->model().LoadedBanks(), (std::vector<std::int64_t>{0, 1, 2, 3}));
    QVERIFY(loader->model().Bank(0) && loader->model().Bank(3));
    QCOMPARE(loader->model().Bank(0)->PRG[5].GetData(), u1p6.GetData());
    QCOMPARE(loader->model().Bank(3)->PRG[127].GetData(), u4p128.GetData());
    QVERIFY(shown.empty()); // no message
    loader->close();
    QVERIFY(!DragAndDrop(bankPanel, dir / "drop.vez3p"));
  }

  // A file dragged from a program that answers each event's first ask
  // only (its later asks come back empty): each drop is taken whole, as
  // from any program.
  void dropsFromAProgramThatAnswersOnceAnEvent() {
    FillBanks();
    P3_program p;
    p.SetData(sim::ValuesInRange(Image(610)));
    Write(dir / "once.vez3p", ZZZZZ::Format_P3_program_Edit(p));
    QVERIFY(DragAndDrop(area, dir / "once.vez3p", true));
    QCOMPARE(DM::EVL_EDIT->GetData(), p.GetData());
    Write(dir / "once.vez3", VOD::Save_Synth_All_Banks());
    QVERIFY(DragAndDrop(bankPanel, dir / "once.vez3", true));
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader && loader->isVisible());
    QCOMPARE(loader->model().LoadedBanks(), (std::vector<std::int64_t>{0, 1, 2, 3}));
    loader->close();
    QVERIFY(shown.empty());
  }

  // The quit writes both stores through the application's quit saves.
  void theQuitWritesBothStores() {
    FillBanks();
    const App::Hooks &h = App::hooks();
    QCOMPARE(h.PreSave_User.file, std::string("VEZ_3_user.dat"));
    QVERIFY(h.PreSave_User.save && h.PreSave_Factory.save && h.P3_FileTypes_Initialize);
    QVERIFY(h.PreSave_User.save());
    QVERIFY(h.PreSave_Factory.save());
    const fs::path data = dir / "prefs" / "Brennicolde";
    QCOMPARE(fs::file_size(data / "VEZ_3_user.dat"), std::uintmax_t(2097204));
    QCOMPARE(fs::file_size(data / "VEZ_3_factory.dat"), std::uintmax_t(2097178));
    QCOMPARE(Read(data / "VEZ_3_factory.dat"), VOD::Save_Synth_Factory_Banks());
  }
};

QTEST_MAIN(FilesInstallTest)
#include "FilesInstall_test.moc"
