// Program and bank files against the simulated Vez 3 through the private JACK
// server: a program file dropped on the editor, raw or as an edit-buffer or
// program dump, reaches the synthesizer's edit buffer; a program received from
// it and saved is its own edit-buffer dump byte for byte; a saved bank is what
// the synthesizer itself sends for those programs; "Load Single Program" (its
// key Ctrl+0) opens its file dialog and the program chosen there reaches the
// synthesizer's edit buffer.
#include "support/EditorOnSim.h"
#include "support/FileDialogDriver.h"
#include "support/SimVez3.h"
#include "support/ProgramImages.h"
#include "support/SimVez3Rig.h"

#include "core/files/File_Manager.h"
#include "core/files/NewRejModule.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/editor/EditX.h"
#include "ui/editor/OLEDClass.h"
#include "ui/files/FilesInstall.h"

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path &path, const Bytes &bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Read(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }
// The simulated synthesizer's program named `name`, its values put within
// their ranges: a program file holds a program.
sim::Program Named(int seed, const std::string &name) {
  const Bytes b = sim::ValuesInRange(ToBytes(sim::SimVez3::Named(seed, name)), seed);
  sim::Program p;
  std::copy(b.begin(), b.end(), p.begin());
  return p;
}

} // namespace

class FilesTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  QTemporaryDir tmp;
  fs::path dir;
  QString savePath;             // the answer of the next save dialog
  std::vector<QString> shown;   // every dialog and message, in order
  bool realOpenDialog = false;  // the open dialog is the real one, driven by the test

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    dir = tmp.path().toStdString();
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      if (kind == "save") a.path = savePath;
      a.real = kind == "open" && realOpenDialog;
      return a;
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    ui::InstallFiles();
    NewRejModule::SetPreferencesFolder((dir / "prefs").string());
  }

  void programFilesDroppedReachTheSynthesizer() {
    const sim::Program raw = Named(301, "Raw File"), edit = Named(302, "Edit Dump File"),
                       prog = Named(303, "Program Dump File");
    sim::SimVez3 builder;
    builder.EditBuffer = edit;
    builder.Banks[2][7] = prog;
    Write(dir / "raw.vez3p", ToBytes(raw));
    Write(dir / "edit.syx", builder.EditBufferDump());
    Write(dir / "prog.syx", builder.ProgramDump(2, 7));
    for (auto [file, program] : {std::pair{"raw.vez3p", raw}, {"edit.syx", edit}, {"prog.syx", prog}}) {
      File_Manager::Drop_File((dir / file).string(), 0, "ProgEdit", 0);
      QCOMPARE(DM::EVL_EDIT->GetData(), ToBytes(program));
      QTRY_VERIFY2_WITH_TIMEOUT(rig.SynthEdit() == program, file, 5000);
    }
  }

  void aReceivedProgramSavedIsTheSynthesizersOwnDump() {
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().EditBuffer = sim::SimVez3::Named(404, "Saved From Synth");
    }
    savePath = QString::fromStdString((dir / "received").string());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), Qt::Key_S, Qt::ControlModifier); // "Save Single Program" asks the synthesizer first
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir / "received.vez3p"), 5000);
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    QCOMPARE(Read(dir / "received.vez3p"), rig.Synth().Synth().EditBufferDump());
  }

  void aSavedBankIsWhatTheSynthesizerSendsForIt() {
    sim::SimVez3 reference;
    for (int p = 0; p < 128; ++p) {
      reference.Banks[3][p] = sim::SimVez3::Named(500 + p, "Bank Program");
      DM::P3_PROG[3][p] = std::make_shared<P3_program>();
      DM::P3_PROG[3][p]->SetData(ToBytes(reference.Banks[3][p]));
    }
    savePath = QString::fromStdString((dir / "bank").string());
    QVERIFY(File_Manager::Save_Single_Bank_As(3, "bank"));
    Bytes expected;
    for (int p = 0; p < 128; ++p) {
      const sim::Message m = reference.ProgramDump(3, p);
      expected.insert(expected.end(), m.begin(), m.end());
    }
    QCOMPARE(Read(dir / "bank.vez3b"), expected);
  }

  // The key of "Load Single Program": its dialog, the file typed into it, the
  // program in the editor's edit buffer, on its display and in the synthesizer's.
  void loadSingleProgramKeyPutsTheChosenFileInTheSynthesizersEditBuffer() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    sim::SimVez3 builder;
    builder.EditBuffer = Named(611, "Loaded By Ctrl 0");
    Write(dir / "chosen.vez3p", builder.EditBufferDump());
    QVERIFY(rig.SynthEdit() != builder.EditBuffer);
    realOpenDialog = true;
    QStringList titles;
    sim::ChooseInFileDialog(QStringLiteral("Load Vez 3 Program"), QString::fromStdString((dir / "chosen.vez3p").string()),
                       titles);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), Qt::Key_0, Qt::ControlModifier);
    realOpenDialog = false;
    QCOMPARE(titles, QStringList{QStringLiteral("Load Vez 3 Program")});
    QCOMPARE(DM::EVL_EDIT->GetData(), ToBytes(builder.EditBuffer));
    QCOMPARE(w->DSPL().OLED().CurSndT, QStringLiteral("Loaded By Ctrl 0"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.SynthEdit() == builder.EditBuffer, 5000);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(FilesTest)
#include "Files_test.moc"
