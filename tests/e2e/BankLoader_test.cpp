// The "Bank Loader" against the simulated Vez 3 through the private JACK
// server: a ".syx" of program dumps on disk, opened from the main window's
// "Load Sysex File", then "Audit" from the program list's menu, puts the
// program in the synthesizer's edit buffer.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/params/MenuTree.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/controls/LcdListBox.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class BankLoaderTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;
  QTemporaryDir tmp;
  QString openPath;

  // The file written to the temporary folder and opened from the main
  // window's "Load Sysex File": the Bank Loader once it shows, else null.
  PstLoaderWindow *OpenInLoader(const char *name, const sim::Message &file) {
    openPath = tmp.filePath(name);
    std::ofstream(openPath.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
    if (!w->MenuEdit().trigger("FileLoadSysexFile")) return nullptr;
    PstLoaderWindow *loader = PstLoaderOpen();
    return loader && QTest::qWaitFor([loader] { return loader->isVisible(); }, 5000) ? loader : nullptr;
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    SetDialogAnswerer([this](const QString &kind, const QString &) {
      DialogAnswer a;
      if (kind == "open") a.path = openPath;
      return a;
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    InstallFiles();
  }

  void aSyxOpenedFromTheMenuThenAuditedReachesTheSynthesizer() {
    // Two program dumps of user bank 2 made by the synthesizer's own format.
    sim::SimVez3 maker;
    maker.Banks[1][4] = sim::HeldProgram(714, "Loader Audit");
    maker.Banks[1][6] = sim::HeldProgram(716, "Loader Other");
    sim::Message file = maker.ProgramDump(1, 4);
    const sim::Message other = maker.ProgramDump(1, 6);
    file.insert(file.end(), other.begin(), other.end());
    PstLoaderWindow *loader = OpenInLoader("two.syx", file);
    QVERIFY(loader);
    QTest::mouseClick(loader->PushL(1), Qt::LeftButton); // look into user bank 2
    QTableWidget *list = loader->LDbank();
    list->clearSelection();
    list->selectionModel()->select(list->model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DM::SetMenuPresenter([](const MenuNode &root, const PopupPlace &) {
      for (size_t i = 0; i < root.children.size(); ++i)
        if (root.children[i].text.rfind("Audit", 0) == 0) return int(i) + 1;
      return -1;
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, list->rowViewportPosition(4) + 5));
    DM::SetMenuPresenter(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEdit(), maker.Banks[1][4], 5000);
    loader->close();
  }

  // A bank of program dumps, some with a category above 25, sent from the
  // loader to its original place without a look at its programs: the
  // synthesizer and the bank store get every program as the file holds it,
  // those categories as 0 (as a program received with one is read).
  void aBankWithCategoriesAboveTwentyFiveGoesOutAsReadWhateverWasShown() {
    sim::SimVez3 maker;
    sim::Message file;
    std::vector<sim::Program> expected;
    for (int p = 0; p < 128; ++p) {
      sim::Program program = sim::HeldProgram(900 + p, "Cat " + std::to_string(p));
      program[341] = std::uint8_t(p % 3 == 0 ? 26 + p : p % 26);
      maker.Banks[2][p] = program;
      const sim::Message dump = maker.ProgramDump(2, p);
      file.insert(file.end(), dump.begin(), dump.end());
      if (program[341] > 25) program[341] = 0;
      expected.push_back(program);
    }
    PstLoaderWindow *loader = OpenInLoader("categories.syx", file);
    QVERIFY(loader);
    const int period = WinPrgSend_supportModule::TimerSpoolPeriod;
    WinPrgSend_supportModule::TimerSpoolPeriod = 5;
    QTest::mouseClick(loader->PushAll(), Qt::LeftButton); // "Send to Oridinal Locations"
    const auto synth = [this](int p) {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      return rig.Synth().Synth().Banks[2][p];
    };
    QTRY_VERIFY_WITH_TIMEOUT(synth(127) == expected[127], 60000);
    for (int p = 0; p < 128; ++p) {
      QVERIFY2(synth(p) == expected[p], qPrintable(QString("program %1").arg(p)));
      const Bytes stored = DM::P3_PROG[2][p]->GetData();
      QVERIFY2(std::equal(stored.begin(), stored.end(), expected[p].begin()), qPrintable(QString("slot %1").arg(p)));
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = period;
    loader->close();
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(BankLoaderTest)
#include "BankLoader_test.moc"
