// The editor started with neither a JACK server nor an ALSA sequencer: the
// start says so, with why and what would bring MIDI; MIDI Setup's status line
// says it too (and keeps saying it, with nothing ticking), and once a JACK
// server runs, Reset there brings MIDI back and the synthesizer on line.
#include "support/JackServer.h"
#include "support/QuietEditor.h"
#include "support/SimVez3.h"

#include "core/midi/on_line_module.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/editor/EditX.h"
#include "ui/midi/OnLineClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiStart.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QtTest>

using namespace vez3;

class NoMidiTest : public QObject {
  Q_OBJECT

  QString server;
  QTemporaryFile noAlsa;
  QStringList boxes;
  ui::EditXWindow *w = nullptr;
  std::unique_ptr<sim::SimVez3Client> synth;

  static QLabel *statusLine() { return MIDI_IO().StatC; }

private slots:
  void initTestCase() {
    server = qEnvironmentVariable("JACK_DEFAULT_SERVER");
    QVERIFY2(!server.isEmpty(), "run through ctest: the fixture starts JACK");
    const auto stopped = sim::JackServer("stop", server);
    QVERIFY2(stopped.first, qPrintable(stopped.second));
    sim::RemoveJackSemaphores(server);
    // No ALSA sequencer on any machine: an ALSA configuration that names none.
    QVERIFY(noAlsa.open());
    noAlsa.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(noAlsa.fileName()));

    QVERIFY(sim::StartEditorKeepingBoxes(boxes));
    w = &ui::EditX();
  }

  // The box says why and what would bring MIDI, after its own first line.
  void theStartSaysThereIsNoMidiWhyAndWhatToDo() {
    QTRY_VERIFY2_WITH_TIMEOUT(!boxes.isEmpty(), "no message within 5 s of the start", 5000);
    QCOMPARE(boxes.size(), 1);
    const QString said = boxes.first();
    QVERIFY2(said.startsWith("message: Couldn't create a MIDI Client...\n\nJACK: no JACK server running. ALSA: "),
             qPrintable(said));
    QVERIFY2(said.contains("Start a JACK server (jackd, or QjackCtl)") &&
                 said.endsWith(".\nThen press Reset in MIDI Setup."),
             qPrintable(said));
    QCOMPARE(OnLineClass::Text(), QStringLiteral("OFF-LINE"));
  }

  // Ctrl+M: the status line says why and what to do, whole on its line, and
  // steadily: neither the blinking of the off-line state nor Poll take it away.
  void midiSetupSaysWhyAndWhatWouldBringMidi() {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(MIDI_IO_Exists() && MIDI_IO().isVisible(), 5000);
    QLabel *line = statusLine();
    QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith("No MIDI: no JACK server, "), 5000);
    const QString said = line->text();
    QVERIFY2(said.contains(". Start JACK") && said.endsWith(", then press Reset."), qPrintable(said));
    QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(said) <= line->width(), qPrintable(said));
    QVERIFY2(line->toolTip().contains("JACK: no JACK server running. ALSA: "), qPrintable(line->toolTip()));
    sim::Shot(MIDI_IO(), QStringLiteral("midi-setup-no-midi.png"));

    QTest::mouseClick(MIDI_IO().Gtt, Qt::LeftButton); // Poll
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < 1500) { // three turns of the blink
      QVERIFY(line->isVisible());
      QCOMPARE(line->text(), said);
      QTest::qWait(50);
    }
    // Nothing to watch until a Reset: the window does not wake meanwhile.
    QVERIFY(!MIDI_IO().TimerConn->running());
  }

  void onceJackRunsResetBringsMidiAndTheSynthesizer() {
    const auto started = sim::JackServer("start", server);
    QVERIFY2(started.first, qPrintable(started.second));
    synth = std::make_unique<sim::SimVez3Client>("a2j", "Vez3 [24] (playback): Vez3 MIDI 2",
                                                 "Vez3 [24] (capture): Vez3 MIDI 2");
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    boxes.clear();
    QTest::mouseClick(MIDI_IO().butRST, Qt::LeftButton);
    // The restart and the port search that follows it find the synthesizer.
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(statusLine()->text().startsWith(" Vez Instruments - Vez 3 Kbd-"), 5000);
    QVERIFY(statusLine()->toolTip().isEmpty());
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
  }

  void cleanupTestCase() {
    ui::StopMidi();
    SetDialogAnswerer(nullptr);
  }
};

QTEST_MAIN(NoMidiTest)
#include "NoMidi_test.moc"
