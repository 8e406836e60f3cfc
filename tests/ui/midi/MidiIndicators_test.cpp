/*
 * Drives the MIDI senders, the input parser and a dump request, then checks what the lamps and the
 * on-line indicator show. ConnectMidiIndicators hooks the widgets to that traffic and accepts null
 * for a widget a test leaves out. The hooks are global and the widgets belong to one test each, so
 * cleanup runs after every test.
 */
#include <QImage>
#include <QtTest>

#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "ui/midi/MIDIIndicator.h"
#include "ui/midi/OnLineClass.h"
#include "ui/midi/backends/MidiBackEnds.h"

using namespace vez3;

class MidiIndicatorsTest : public QObject {
  Q_OBJECT

  static QColor Centre(QWidget *w) { return w->grab().toImage().pixelColor(3, 3); }

private slots:
  void cleanup() {
    Transport::ResetAll();
    // Emptied so that a later check that the hook is set can pass only if that test's own
    // connection set it.
    MidiBackEnds::Trigger_KBD = nullptr;
  }

  void lampStaysLitWhileTriggeredAndGoesDarkAfterHalfASecond() {
    MIDIIndicator lamps;
    lamps.show();
    QCOMPARE(Centre(lamps.C_OUT), MIDIIndicator::DarkColour());
    lamps.Trigger_OUT();
    QVERIFY(lamps.M_OUT());
    QVERIFY(!lamps.M_IN() && !lamps.M_KBD());
    QCOMPARE(Centre(lamps.C_OUT), QColor(0xBA, 0xDC, 0x45));
    for (int i = 0; i < 6; ++i) { // every 100 ms: no flicker
      QTest::qWait(100);
      lamps.Trigger_OUT();
      QVERIFY(lamps.M_OUT());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!lamps.M_OUT(), 1500);
    QCOMPARE(Centre(lamps.C_OUT), MIDIIndicator::DarkColour());
  }

  void sendersAndReceiversLightTheirLamps() {
    MIDIIndicator lamps;
    ConnectMidiIndicators(&lamps, nullptr);
    // Accepts the bytes and reports success, so no real port is needed.
    midiServices().Output = [](const Bytes &) { return true; };
    MIDI_Module::Send_CC(0xB0, 7, 100);
    QVERIFY(lamps.M_OUT());
    QVERIFY(!lamps.M_IN());
    MIDI_Module::SysexFilter({0xC0, 0x01});
    QVERIFY(lamps.M_IN());
    QVERIFY(!lamps.M_KBD());
    // The back ends' keyboard-controller input reaches its own lamp.
    QVERIFY(MidiBackEnds::Trigger_KBD);
    MidiBackEnds::Trigger_KBD();
    QVERIFY(lamps.M_KBD());
  }

  // Has no checks of its own: it passes if nothing crashes. The keyboard hook must also stay
  // callable once the lamps are deleted, since calling an empty std::function throws.
  void triggersAfterTheTopStripIsGoneReachNothing() {
    auto *lamps = new MIDIIndicator;
    auto *indicator = new OnLineClass;
    ConnectMidiIndicators(lamps, indicator);
    delete lamps;
    delete indicator;
    midiServices().Output = [](const Bytes &) { return true; };
    MIDI_Module::Send_CC(0xB0, 7, 100);
    MIDI_Module::SysexFilter({0xC0, 0x01});
    MidiBackEnds::Trigger_KBD();
    VOD_MIDI_Module::Dump_Request(6, 0, 0); // starts the on-line timer
  }

  void onLineIndicatorShowsTheAnswerOneSecondAfterTheRequest() {
    OnLineClass indicator;
    ConnectMidiIndicators(nullptr, &indicator);
    // Starts as true, so the OFF-LINE text below shows that the request cleared it.
    on_line_module::ON_LINE = true;
    VOD_MIDI_Module::Dump_Request(6, 0, 0);
    QCOMPARE(OnLineClass::Text(), QString("OFF-LINE"));
    QVERIFY(indicator.TimerONLINE->running());
    on_line_module::ON_LINE = true; // the answer arrives
    QTRY_VERIFY_WITH_TIMEOUT(!indicator.TimerONLINE->running(), 2000);
    QCOMPARE(OnLineClass::Text(), QString("ON-LINE"));
    // Something is drawn, in the indicator's light grey.
    QImage shot = indicator.grab().toImage();
    // Both loops stop at the first pixel whose red exceeds 192; Text() alone would not show that
    // anything is painted.
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
      for (int x = 0; x < shot.width() && !drawn; ++x) drawn = shot.pixelColor(x, y).red() > 0xC0;
    QVERIFY(drawn);
  }
};

QTEST_MAIN(MidiIndicatorsTest)
#include "MidiIndicators_test.moc"
