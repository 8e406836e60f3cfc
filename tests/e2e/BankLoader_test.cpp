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
    maker.Banks[1][4] = sim::SimVez3::Named(714, "Loader Audit");
    maker.Banks[1][6] = sim::SimVez3::Named(716, "Loader Other");
    sim::Message file = maker.ProgramDump(1, 4);
    const sim::Message other = maker.ProgramDump(1, 6);
    file.insert(file.end(), other.begin(), other.end());
    openPath = tmp.filePath("two.syx");
    std::ofstream(openPath.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));

    QVERIFY(w->MenuEdit().trigger("FileLoadSysexFile"));
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader);
    QTRY_VERIFY_WITH_TIMEOUT(loader->isVisible(), 5000);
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

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(BankLoaderTest)
#include "BankLoader_test.moc"
