// The morpher's exclusions across a real quit and restart: a group switched
// off in one run is read from the settings file by the next, and the first
// step that run sends to the synthesizer already keeps program A's values in
// the excluded rows. The second run is this program again, in a process of
// its own with the same home.
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "BreedingTestSetup.h"

#include "core/app/App.h"
#include "core/editor/ContentViews.h"
#include "core/generators/engine/GeneratParClass.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/app/App.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/generators/panels/GenFilters_cont.h"
#include "ui/generators/panels/LinkedTable.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace DM = vez3::Declaration_Module;

namespace {
bool gSecondRun = false;
const char *const kSecondRun = "--second-run";
constexpr std::int64_t kMixer = 217; // the generator's group code of the mixer rows
} // namespace

class MorpherRestartTest : public QObject {
  Q_OBJECT
  EditXWindow *w = nullptr;
  RecordingMidiSystem *sys = nullptr;
  std::uint32_t synthOut = 0;

  MorpherCont &panel() { return w->Morpher(); }
  QString settingsFile() const {
    return QString::fromStdString(App::path_Preferences()) + QStringLiteral("soundMorph.prfn");
  }
  // The exclude boxes of the mixer rows (rows 0 to 3) as shown.
  bool mixerRowsShownExcluded() {
    GeneratParClass &gen = panel().GEN_OBJ;
    int rows = 0;
    for (int r = 0; r <= int(gen.GenPar_Count); ++r)
      if (gen.GenPar_Group[std::size_t(r)] == kMixer) {
        if (panel().GFT().PPGrid().item(r, 1)->checkState() != Qt::Checked) return false;
        ++rows;
      }
    return rows == 4;
  }
  LedCheckClass *mixerSwitch() {
    for (int k = 0; k < 24; ++k)
      if (LedCheckClass *led = panel().GFT().EXCLF(k); led && led->GroupType == kMixer) return led;
    return nullptr;
  }

private slots:
  void initTestCase() {
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; }); // Yes, OK
    const sim::RecordingSynth synth = test::StartBreedingPanels(w);
    QVERIFY(synth.sys);
    QVERIFY(w);
    sys = synth.sys;
    synthOut = synth.out;
    App::Install(); // the main window's close is the application's quit
    QCOMPARE(QString::fromStdString(Generators_Module::ParGroupName(kMixer)), QStringLiteral("MIXER"));
  }

  void mixerExcludedInOneRunKeepsProgramAsValuesInTheNextRunsFirstStep() {
    if (!gSecondRun) {
      QFile::remove(settingsFile());
      PF::OrganizeEdit(ContentViews::kMorpher);
      LedCheckClass *mixer = mixerSwitch();
      QVERIFY(mixer);
      QTest::mouseClick(mixer, Qt::LeftButton, {}, QPoint(5, 6));
      QVERIFY(mixer->Value);
      QVERIFY(mixerRowsShownExcluded());
      QVERIFY(w->close()); // the quit, with its saves
      QVERIFY(QFile::exists(settingsFile()));
      // The next run: this program again, with the same home.
      QProcess next;
      next.setProcessChannelMode(QProcess::ForwardedChannels);
      next.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSecondRun)});
      QVERIFY(next.waitForStarted(10000));
      QVERIFY(next.waitForFinished(240000));
      QCOMPARE(next.exitStatus(), QProcess::NormalExit);
      QCOMPARE(next.exitCode(), 0);
      return;
    }
    sys->ClearSent();
    PF::OrganizeEdit(ContentViews::kMorpher);
    QVERIFY(mixerRowsShownExcluded());
    QVERIFY(mixerSwitch() && mixerSwitch()->Value);
    QTRY_VERIFY_WITH_TIMEOUT(!panel().TimerMF().running(), 3000);
    const QvmGridCont &a = panel().PrGA(), &b = panel().PrGB();
    const Bytes programA = DM::P3_PROG[std::size_t(a.BN[std::size_t(a.Row)])][std::size_t(a.PR[std::size_t(a.Row)])]->GetData();
    const Bytes programB = DM::P3_PROG[std::size_t(b.BN[std::size_t(b.Row)])][std::size_t(b.PR[std::size_t(b.Row)])]->GetData();
    QVERIFY(programA[44] != programB[44]); // a morphed value would differ
    const std::int64_t step = panel().SCR().Value;
    const DM::ProgramRef sentStep = MorpherModule::Morphers[std::size_t(step)];
    QCOMPARE(sys->SentBytes(synthOut), ZZZZZ::Format_P3_program_Edit(*sentStep));
    GeneratParClass &gen = panel().GEN_OBJ;
    for (std::int64_t r = 0; r <= gen.GenPar_Count; ++r)
      if (gen.GenPar_Group[std::size_t(r)] == kMixer) {
        const auto at = std::size_t(gen.GenPar_Inx[std::size_t(r)]);
        QCOMPARE(sentStep->GetData()[at], programA[at]);
      }
    QCOMPARE(sentStep->GetData()[44], programA[44]);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }
};

int main(int argc, char **argv) {
  std::vector<char *> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], kSecondRun) == 0) gSecondRun = true;
    else args.push_back(argv[i]);
  }
  int n = int(args.size());
  QApplication app(n, args.data());
  MorpherRestartTest t;
  return QTest::qExec(&t, n, args.data());
}
#include "MorpherRestart_test.moc"
