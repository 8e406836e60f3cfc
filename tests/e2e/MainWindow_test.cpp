// The main window against the simulated Vez 3 through the private JACK server:
// activating the window requests the edit buffer, and the program that comes
// back is shown in the program display and on the panels; a program picked on
// the synthesizer is requested and shown the same way.
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"
#include "support/EditorOnSim.h"

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/params/QvmVirCont.h"

#include <QtTest>
#include <cstring>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

// A program named `name` whose amplifier attack (139) is `attack`.
sim::Program Named(int seed, const char *name, int attack) {
  sim::Program p = sim::SimVez3::Named(seed, name);
  p[139] = static_cast<std::uint8_t>(attack);
  return p;
}

} // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  sim::SimVez3Client *synth = nullptr;
  ui::EditXWindow *w = nullptr;

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    synth = &rig.Synth();
  }

  void activationRequestsTheEditBufferAndShowsIt() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().EditBuffer = Named(3, "E2E Lead", 77);
    }
    w->Blocked = false;
    const int before = synth->Received.load();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    QTRY_COMPARE_WITH_TIMEOUT(w->DSPL().OLED().CurSndT, QStringLiteral("E2E Lead"), 5000);
    QCOMPARE(synth->Received.load(), before + 1);
    QCOMPARE(int(DM::EVL_EDIT->Byte(139)), 77);
    QCOMPARE(ui::ParCont(139)->xValue, 77); // the amplifier envelope's attack knob
    QTRY_VERIFY_WITH_TIMEOUT(!w->DSPL().TimerONLINE().running(), 3000);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
  }

  void programPickedOnTheSynthesizerIsRequestedAndShown() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().Banks[1][5] = Named(9, "Picked Pad", 12);
    }
    synth->Select(1, 5);
    QTRY_COMPARE_WITH_TIMEOUT(w->DSPL().OLED().CurSndT, QStringLiteral("Picked Pad"), 5000);
    QCOMPARE(ui::ParCont(139)->xValue, 12);
  }

  void cleanupTestCase() { Transport::ResetAll(); }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
