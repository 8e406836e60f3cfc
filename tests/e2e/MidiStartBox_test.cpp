// The editor started with no MIDI service at all (no JACK server, no ALSA
// sequencer) on a real X server under openbox, four times, each start a
// process of its own: the message that says MIDI could not start stands over
// the middle of the main window and belongs to it. Twice the window manager
// answers at once; twice it is held up at the start (stopped, as a busy
// machine holds it up) until the work that follows the main window's first
// paint has run without the paint (two seconds after the start): the
// message waits for the window to stand on the screen, where the window
// manager puts it, and stands over it then (shown before, it stood where the
// window was thought to be, or where the window manager put it).
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/midi/setup/MidiStart.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {
// "held" when the window manager is held up at the start, as the
// environment names it for the process.
constexpr const char *kStartVar = "VEZ3_START_WM";

// Whether the main window stood on the screen when a message showed.
class MessageShown : public QObject {
public:
  MessageShown() { QCoreApplication::instance()->installEventFilter(this); }
  ~MessageShown() override { QCoreApplication::instance()->removeEventFilter(this); }
  int shown = 0, overMainOnScreen = 0;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched)) {
      ++shown;
      const QWindow *main = ui::EditX().windowHandle();
      if (main && main->isExposed()) ++overMainOnScreen;
    }
    return false;
  }
};
} // namespace

class MidiStartBoxTest : public QObject {
  Q_OBJECT

  xtest::Keyboard x;
  QTemporaryFile noAlsa;
  bool held = qEnvironmentVariable(kStartVar) == "held";

  // What the user sees of the window, framed by the window manager.
  QRect frame(QWidget *window) {
    xtest::Keyboard::Rect r;
    if (!window || !window->isVisible() || !x.Frame(window->winId(), r) || !x.Outer(window->winId(), r)) return {};
    return QRect(r.x, r.y, r.width, r.height);
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    // No JACK server of that name, and an ALSA configuration that names no
    // sequencer.
    qputenv("JACK_DEFAULT_SERVER", QByteArray("vez3_none_") + QByteArray::number(QCoreApplication::applicationPid()));
    QVERIFY(noAlsa.open());
    noAlsa.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(noAlsa.fileName()));
  }

  void theMessageThatMidiCouldNotStartStandsOverTheMainWindow() {
    QString said;
    QPointer<QMessageBox> box;
    QRect boxFrame, mainFrame;
    bool ownedByMain = false;
    SetDialogAnswerer([&said](const QString &kind, const QString &text) {
      said = kind + ": " + text;
      return DialogAnswer{1, {}, true};
    });
    // The message looked at once it and the main window stand still, then
    // answered; the window manager let go once the message has come, or five
    // seconds after the first-paint work began without a paint (MIDI's start
    // follows it at once).
    if (held) xtest::HoldWindowManager(true);
    QElapsedTimer sinceFirstPaintWork;
    QTimer look;
    look.setInterval(150);
    connect(&look, &QTimer::timeout, this, [&] {
      auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (held && ui::EditX().IntroPanelMade() && !sinceFirstPaintWork.isValid()) sinceFirstPaintWork.start();
      if (held && (shown || (sinceFirstPaintWork.isValid() && sinceFirstPaintWork.elapsed() > 5000))) {
        held = false;
        xtest::HoldWindowManager(false);
      }
      const QRect now = frame(shown), main = frame(&ui::EditX());
      if (!shown || now.isEmpty() || main.isEmpty()) return;
      if (box != shown || now != boxFrame || main != mainFrame) { // not yet, or still moving
        box = shown;
        boxFrame = now;
        mainFrame = main;
        return;
      }
      look.stop();
      ownedByMain = box->windowHandle()->transientParent() == ui::EditX().windowHandle();
      box->accept();
    });
    look.start();
    const auto letGo = qScopeGuard([] { xtest::HoldWindowManager(false); });
    MessageShown shownWhen;
    ui::Startup();
    QVERIFY2(QTest::qWaitFor([&] { return !look.isActive(); }, 60000), "no message of no MIDI within 60 s");
    QVERIFY2(said.startsWith("message: Couldn't create a MIDI Client..."), qPrintable(said));
    QCOMPARE(shownWhen.shown, 1);
    QVERIFY2(shownWhen.overMainOnScreen == 1, "the message came before the main window stood on the screen");
    QVERIFY2(ownedByMain, "the message belonged to no window, or to another");
    // Over the middle of the main window, as far as the screen lets it.
    const QRect screen = QApplication::primaryScreen()->geometry();
    QRect centred(QPoint(), boxFrame.size());
    centred.moveCenter(mainFrame.center());
    centred.moveLeft(std::clamp(centred.left(), screen.left(), screen.right() + 1 - centred.width()));
    centred.moveTop(std::clamp(centred.top(), screen.top(), screen.bottom() + 1 - centred.height()));
    const QPoint off = boxFrame.topLeft() - centred.topLeft();
    QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2,
             qPrintable(QStringLiteral("the message stood %1, %2 off the middle of the main window (%3x%4 at %5,%6)")
                            .arg(off.x())
                            .arg(off.y())
                            .arg(mainFrame.width())
                            .arg(mainFrame.height())
                            .arg(mainFrame.x())
                            .arg(mainFrame.y())));
  }

  void cleanupTestCase() {
    ui::StopMidi();
    SetDialogAnswerer(nullptr);
    x.Close();
  }
};

int main(int argc, char **argv) {
  // One start of the editor a process.
  return xtest::RunInProcessEach(argv, kStartVar, {"at once", "held", "at once", "held"}, [&] {
    return xtest::RunOnXServer<Application, MidiStartBoxTest>(argc, argv, "openbox");
  });
}
#include "MidiStartBox_test.moc"
