// What a bank row's command that waits for the synthesizer has to say stands
// over the window the command was given in, whichever window is in front by
// then. On a real X server under openbox, xfwm4 and metacity, with the mouse
// through the X server: Copy is chosen from a bank row's menu in the main
// window while the synthesizer does not answer; MIDI Setup, opened
// meanwhile, is the window in front (where the window manager placed it, the
// screen's top left corner among the places it takes) when the editor says
// that the synthesizer did not answer: the message belongs to the main
// window and stands over its middle.
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/Commands.h"
#include "ui/midi/setup/MIDI_IO.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QtTest>

#include "x11/UserOnX.h"
#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

class ReadingMessagePlaceTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  xtest::UserOnX user;
  xtest::Keyboard &x = user.x;
  ui::EditXWindow *&w = user.w;
  QStringList shown;

  bool inFrontOf(QWidget *front, QWidget *behind) {
    const auto stack = x.Stacking();
    const auto place = [&stack](QWidget *window) {
      const auto at = std::find(stack.begin(), stack.end(), window->winId());
      return at == stack.end() ? -1 : int(at - stack.begin());
    };
    return place(front) > place(behind) && place(behind) >= 0;
  }
  QRect frame(QWidget *window) {
    xtest::Keyboard::Rect r;
    return window && x.Frame(window->winId(), r) ? QRect(r.x, r.y, r.width, r.height) : QRect();
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(user.Open(rig, shown, error), error.c_str());
    InstallPopupMenu();
    ui::InstallCommands();
    x.Chord({"Control_L", "b"});
    QTRY_VERIFY_WITH_TIMEOUT(w->PRBK().BankHolder().isVisible(), 10000);
  }

  void aRowCommandsMessageStandsOverTheWindowItWasGivenIn() {
    rig.Synth().Silent = true;
    SlotAnswers::AwaitedMs = 3000;
    const auto restore = qScopeGuard([this] {
      rig.Synth().Silent = false;
      SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    });
    constexpr int kSlot = 10;
    sim::PutInEditorStore(1, kSlot, sim::SimVez3::Named(610, "Never Answered"));
    SlotAnswers::Forget(1, kSlot);

    // The message as it shows: its text, the window it belongs to, and where
    // it and the main window stand once the window manager has placed it.
    QString said;
    QWidget *over = nullptr;
    QRect boxAt, mainAt;
    bool inFront = false;
    SetDialogAnswerer([&said](const QString &kind, const QString &text) {
      said = kind + ": " + text;
      return DialogAnswer{1, {}, true};
    });
    QElapsedTimer up;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (!up.isValid()) up.start();
      boxAt = frame(box);
      mainAt = frame(w);
      inFront = inFrontOf(box, &MIDI_IO());
      const bool centred = std::abs(boxAt.center().x() - mainAt.center().x()) <= 3 &&
                           std::abs(boxAt.center().y() - mainAt.center().y()) <= 3;
      if ((!centred || !inFront) && up.elapsed() < 5000) return; // the window manager may still place it
      look.stop();
      over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
      box->accept();
    });
    look.start(20);

    sim::ChooseInPopup(QStringLiteral("Copy Never Answered"));
    List_Box_Class &list = *w->PRBK().BankHolder().PBGrid(1);
    list.scrollToItem(list.item(kSlot, 0));
    const QPoint row = list.viewport()->mapToGlobal(QPoint(20, list.rowViewportPosition(kSlot) + 10));
    user.Spaced();
    x.MoveTo(row.x(), row.y());
    x.Button(3, true);
    x.Button(3, false);
    QTRY_COMPARE_WITH_TIMEOUT(SlotEdits::Held(), std::size_t(1), 5000);
    // Another window of the editor in front before the synthesizer is given up.
    MIDI_IO_Window &setup = MIDI_IO();
    ShowInFront(&setup);
    QTRY_VERIFY_WITH_TIMEOUT(setup.isActiveWindow() && frame(&setup).isValid(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() && !look.isActive(), 30000);
    SetDialogAnswerer(nullptr);
    setup.hide();

    QVERIFY2(said.startsWith(QStringLiteral("message: The synthesizer did not answer for U2 P 11")), qPrintable(said));
    QCOMPARE(over, static_cast<QWidget *>(w));
    QVERIFY2(inFront, "the message stands behind the window in front");
    QVERIFY2(std::abs(boxAt.center().x() - mainAt.center().x()) <= 3 &&
                 std::abs(boxAt.center().y() - mainAt.center().y()) <= 3,
             qPrintable(QStringLiteral("the message at %1,%2 %3x%4, the main window at %5,%6 %7x%8")
                            .arg(boxAt.x()).arg(boxAt.y()).arg(boxAt.width()).arg(boxAt.height())
                            .arg(mainAt.x()).arg(mainAt.y()).arg(mainAt.width()).arg(mainAt.height())));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunUnderEachWindowManager<Application, ReadingMessagePlaceTest>(argc, argv,
                                                                                 {"openbox", "xfwm4", "metacity"},
                                                                                 "1920x1200");
}
#include "ReadingMessagePlace_test.moc"
