// The main window resized as a user resizes it, by dragging the corner of its
// frame (an openbox on an Xvfb of the test's own, 1700 pixels wide), from 1159
// to 1580 pixels and back, with the voice editor showing the oscillators: each
// new width shows at once the panels the view lays out at that width, as a
// click on the section's tab would show them, and draws them.
#include "support/EditorOnSim.h"
#include "support/SimVez3Rig.h"

#include "core/editor/ViewLayout.h"
#include "core/midi/Transport.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/editor/EditX.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/editor/panels/Group_Class.h"

#include <QScreen>
#include <QtTest>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {

// Each panel's shown flag and place, as the area holds them.
struct PanelState {
  bool shown = false;
  QPoint at;
  bool operator==(const PanelState &o) const { return shown == o.shown && (!shown || at == o.at); }
};
using Panels = std::array<PanelState, ViewLayout::kPanels + 1>;

Panels PanelsOf(ui::EditACon &area) {
  Panels p{};
  for (int i = 1; i <= ViewLayout::kPanels; ++i) {
    const ui::Group_Class *g = area.ParGroupA(i);
    p[static_cast<std::size_t>(i)] = {g->isVisible && g->isVisibleTo(&area), g->pos()};
  }
  return p;
}

QString Describe(const Panels &p) {
  QStringList shown;
  for (int i = 1; i <= ViewLayout::kPanels; ++i)
    if (p[static_cast<std::size_t>(i)].shown)
      shown << QStringLiteral("%1@%2").arg(i).arg(p[static_cast<std::size_t>(i)].at.x());
  return shown.join(' ');
}

} // namespace

class WindowResizeTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  xtest::Keyboard x;

  // The parameter area as the X server shows it, once two looks 200 ms apart
  // agree (the paints of a layout are done).
  QImage settledArea() {
    ui::EditACon &area = w->EdP();
    QImage last;
    for (int i = 0; i < 50; ++i) {
      QTest::qWait(200);
      const QPoint at = area.mapToGlobal(QPoint(0, 0));
      const QImage now =
          w->screen()->grabWindow(0, at.x(), at.y(), area.width(), area.height()).toImage();
      if (!last.isNull() && now == last) return now;
      last = now;
    }
    return last;
  }

  // Drags the bottom right corner of the window's frame by dx, and waits
  // until the window has taken the new width.
  bool dragCornerBy(int dx) {
    xtest::Keyboard::Rect frame;
    if (!x.Frame(w->winId(), frame)) return false;
    const int before = w->width();
    const int cx = frame.x + frame.width - 2, cy = frame.y + frame.height - 2;
    x.Drag(cx, cy, cx + dx, cy);
    if (QTest::qWaitFor([&] { return w->width() == before + dx; }, 5000)) return true;
    qWarning("frame %d,%d %dx%d; the window %d wide, was %d", frame.x, frame.y, frame.width, frame.height, w->width(),
             before);
    return false;
  }

  // After a resize: the panels as the area shows them are those the view lays
  // out at the window's width, and drawn as a new layout of the view draws them.
  void expectTheViewAsLaidOut(const QList<int> &shownRight) {
    ui::EditACon &area = w->EdP();
    const Panels resized = PanelsOf(area);
    const QImage resizedLook = settledArea();
    for (int i : shownRight) QVERIFY2(resized[static_cast<std::size_t>(i)].shown, qPrintable(Describe(resized)));
    w->_ParametersOscillators_Action(); // the view laid out anew, as its tab does
    QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t(0));
    const Panels laidOut = PanelsOf(area);
    QVERIFY2(resized == laidOut, qPrintable(Describe(resized) + " / " + Describe(laidOut)));
    QVERIFY2(resizedLook == settledArea(), "the panels drawn after the resize differ from those of the view");
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    xtest::Keyboard::Rect frame;
    QTRY_VERIFY_WITH_TIMEOUT(x.Frame(w->winId(), frame), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
    // The window dragged by its title bar to the screen's left edge, so its
    // frame can grow to the right.
    x.Drag(frame.x + 400, frame.y + 8, 400, frame.y + 8);
    QTRY_VERIFY_WITH_TIMEOUT(x.Frame(w->winId(), frame) && frame.x <= 2, 5000);
  }

  void widerAndNarrowerShowTheViewsPanelsAtOnce() {
    w->_ParametersOscillators_Action();
    QCOMPARE(w->width(), 1159); // as the editor opens on this screen
    const Panels opened = PanelsOf(w->EdP());
    for (int i : {9, 10, 11}) QVERIFY(!opened[static_cast<std::size_t>(i)].shown); // the effect column at 1400

    QVERIFY(dragCornerBy(1580 - 1159));
    expectTheViewAsLaidOut({9, 10, 11});
    if (QTest::currentTestFailed()) return;

    QVERIFY(dragCornerBy(1159 - 1580));
    expectTheViewAsLaidOut({});
    const Panels back = PanelsOf(w->EdP());
    for (int i : {9, 10, 11}) QVERIFY(!back[static_cast<std::size_t>(i)].shown);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunOnXServer<Application, WindowResizeTest>(argc, argv, "openbox", "1700x1000");
}

#include "WindowResize_test.moc"
