// Keys held for seconds on a real X server (an Xvfb of the test's own) with
// the server's auto-repeat on, against the simulated Vez 3: a note key held
// far past the auto-repeat delay sounds one note from press to release, and a
// key held while the focus goes to another application and comes back ends
// its note once and starts nothing until it is pressed anew. The keys are
// pressed through the X server (XTEST), so the editor sees exactly what a
// keyboard gives it: the repeats' release and press pairs included.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/Transport.h"
#include "platform/toolkit/KeyState.h"
#include "ui/editor/EditX.h"

#include <QKeyEvent>
#include <QtTest>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {

// Counts every key press the application receives for one key, repeats included.
class PressCounter : public QObject {
public:
  int key = 0;
  int presses = 0;

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QKeyEvent *>(e)->key() == key) ++presses;
    return false;
  }
};

} // namespace

class KeyboardHeldTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  xtest::Keyboard keyboard; // the test's own X connection: the keyboard and another application
  PressCounter counter;

  QStringList notes() { return sim::NotesLogged(rig); }
  void clearLog() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    rig.Synth().Synth().ChannelLog.clear();
  }
  void key(char c, bool down) { keyboard.Key(c, down); }
  // Holds a key through the X server for `ms`, the editor running meanwhile.
  void hold(char c, int qtKey, int ms) {
    counter.key = qtKey;
    counter.presses = 0;
    key(c, true);
    QTest::qWait(ms);
    key(c, false);
  }
  bool focusEditor() {
    keyboard.Focus(w->winId());
    return QTest::qWaitForWindowActive(w, 10000);
  }

private slots:
  void initTestCase() {
    std::string error;
    // The server repeats a held key after 250 ms, 30 times a second.
    QVERIFY2(keyboard.Open(qgetenv("DISPLAY").toStdString(), 250, 33, error), error.c_str());
    std::string error2;
    w = sim::OpenEditor(rig, error2);
    QVERIFY2(w, error2.c_str());
    KeyState::Install();
    QVERIFY2(KeyState::Get().ReadsPhysicalKeys(), "the key state does not read the X keyboard");
    qApp->installEventFilter(&counter);
    Key_Piano_Module::MIDI_CH = 0;
    Key_Piano_Module::octave = 36;
    QVERIFY(focusEditor());
  }

  // Holding z and then x for 6 s each: two note ons and two note offs.
  void keysHeldForSecondsSoundOneNoteEach() {
    clearLog();
    QVERIFY(focusEditor());
    hold('z', Qt::Key_Z, 6000);
    QVERIFY2(counter.presses > 5, qPrintable(QStringLiteral("the X server repeated z %1 times").arg(counter.presses)));
    QTest::qWait(300);
    hold('x', Qt::Key_X, 6000);
    QVERIFY2(counter.presses > 5, qPrintable(QStringLiteral("the X server repeated x %1 times").arg(counter.presses)));
    QTRY_VERIFY_WITH_TIMEOUT(notes().size() >= 4, 5000);
    QTest::qWait(300); // nothing more follows
    QCOMPARE(notes().join(", "), QStringLiteral("on 36, off 36, on 38, off 38"));
  }

  // A key held while another application takes the focus: its note ends
  // once; back in the editor, still held, it starts nothing; a new press plays.
  void aKeyHeldAcrossAFocusChangeEndsOnceAndWaitsForANewPress() {
    clearLog();
    QVERIFY(focusEditor());
    keyboard.OtherWindow();
    counter.key = Qt::Key_C;
    key('c', true);
    QTRY_VERIFY_WITH_TIMEOUT(!notes().isEmpty(), 5000);
    QCOMPARE(notes().join(", "), QStringLiteral("on 40"));
    QTest::qWait(1000);
    keyboard.FocusOther();
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::applicationState() != Qt::ApplicationActive, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(notes().size() >= 2, 5000);
    QCOMPARE(notes().join(", "), QStringLiteral("on 40, off 40"));
    QTest::qWait(1000);
    counter.presses = 0;
    QVERIFY(focusEditor());
    QTest::qWait(2000); // still held: the repeats reach the editor
    QVERIFY2(counter.presses > 5, qPrintable(QStringLiteral("the editor saw %1 repeats of c").arg(counter.presses)));
    key('c', false);
    QTest::qWait(500);
    QCOMPARE(notes().join(", "), QStringLiteral("on 40, off 40"));
    // Pressed anew, it plays again.
    key('c', true);
    QTest::qWait(400);
    key('c', false);
    QTRY_VERIFY_WITH_TIMEOUT(notes().size() >= 4, 5000);
    QCOMPARE(notes().join(", "), QStringLiteral("on 40, off 40, on 40, off 40"));
    keyboard.DestroyOther();
  }

  void cleanupTestCase() {
    qApp->removeEventFilter(&counter);
    Transport::ResetAll();
    keyboard.Close();
  }
};

int main(int argc, char **argv) { return xtest::RunOnXServer<QApplication, KeyboardHeldTest>(argc, argv, nullptr); }
#include "KeyboardHeld_test.moc"
