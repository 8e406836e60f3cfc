// The wave-name file "vez3wave.nam" cut short, across the editor's real
// start and quit: the names it does not give keep the built-in ones
// (oscillator 3's SHAPE reads "OFF", not a blank), the start says so once,
// and the quit writes the built-in names, never blanks, over them.
#include <QtTest>

#include <fstream>
#include <string>
#include <vector>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/VirContLogic.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "ui/wavetables/WaveMan.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace W = WaveTModule;

namespace {
QString NamesFile() { return SettingsFolder(true) + QStringLiteral("vez3wave.nam"); }
} // namespace

class WaveNamesFileTest : public QObject {
  Q_OBJECT
  QStringList boxes;

private slots:
  void initTestCase() {
    // 16 bytes: three names and the start of a fourth.
    sim::Write(NamesFile(), QByteArray("OFF\nSaw\nSSaw\nPul"));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void theStartSaysOnceThatTheFileIsShort() {
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], "message: The wave-name file \"" + NamesFile() +
                           "\" holds fewer than the 81 lines the editor writes: it ends inside line 4, which has no "
                           "line end, so it may be cut short: it was left out, and lines 5 to 81 are not in it. It "
                           "was kept as \"" + NamesFile() + ".bad\"; the wave-name list holds what could be read "
                           "from it. The wave names it does not give are the built-in ones.");
    QCOMPARE(sim::Read(NamesFile() + ".bad"), QByteArray("OFF\nSaw\nSSaw\nPul"));
    QCOMPARE(W::WaveNames[2], std::string("SSaw"));
    QCOMPARE(W::WaveNames[3], std::string("Pulse"));
    QCOMPARE(W::WaveNames[69], std::string("64 RingyMod"));
  }

  // The Wavetables window's SHAPE strip and the editor's oscillator 3 shape
  // read the built-in name of the edit buffer's shape.
  void theShapeReadsItsBuiltInName() {
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(11)), 0);
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    WaveManWindow &w = WaveMan::WaveMan();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QTRY_COMPARE(w.SHAP()->XarV->xCaption, std::string("OFF"));
    const VirContLogic *shape = Zaz_2_Module::ParObj(11);
    QVERIFY(shape);
    QCOMPARE(shape->xCaption, std::string("OFF"));
  }

  // The quit writes 81 lines, the built-in names where the file gave none;
  // the next start reads them and says nothing.
  void theQuitWritesNoBlankOverABuiltInName() {
    const auto read = W::WaveNames;
    W::DefaultWTNames();
    const auto builtIn = W::WaveNames;
    W::WaveNames = read;
    boxes.clear();
    QVERIFY(ui::EditX().close());
    WaveMan::WaveMan().close(); // as the application's windows close at quit
    QCOMPARE(boxes, QStringList{"yesno: Are you sure you want to exit?"});
    std::ifstream in(NamesFile().toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    QCOMPARE(lines.size(), std::size_t(81));
    QCOMPARE(lines[0], std::string("OFF"));
    for (std::size_t i = 3; i < 70; ++i) QCOMPARE(lines[i], builtIn[i]);

    W::WaveNames = {};
    App::hooks().LoadWaves();
    QCoreApplication::processEvents();
    QCOMPARE(W::NamesProblem, std::string());
    QCOMPARE(W::WaveNames[3], std::string("Pulse"));
    QCOMPARE(boxes.size(), 1);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(WaveNamesFileTest)
#include "WaveNamesFile_test.moc"
