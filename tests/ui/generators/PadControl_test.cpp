// The X-Y pad panel: layout, drags with and without "Timed reset", the axis
// and preset buttons with their menus and wheels, and the pad record.
#include <QTest>

#include "core/generators/engine/GeneratParClass.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/params/VirContLogic.h"
#include "platform/toolkit/Application.h"
#include "ui/controls/ControlTestUtil.h"
#include "ui/generators/MorphGraph.h"
#include "ui/generators/PadControl.h"

using namespace vez3;
using namespace ctl_test;
namespace DM = vez3::Declaration_Module;

namespace {
using Sent = std::vector<std::pair<std::int64_t, std::int64_t>>;

void SaveShot(const QImage &img, const char *name) {
  const QString dir = qEnvironmentVariable("VEZ3_SHOT_DIR");
  if (!dir.isEmpty()) img.save(dir + QLatin1Char('/') + QLatin1String(name));
}

// A wheel event with only the given deltas.
bool WheelBy(QWidget &w, int dx, int dy) {
  QWheelEvent we(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(dx, dy), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &we);
  return we.isAccepted();
}
} // namespace

class PadControlTest : public QObject {
  Q_OBJECT
  Sent sent;
  int menuAnswer = -1;
  MenuNode lastMenu;

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    Zaz_2_Module::BuildParObjects();
  }
  void init() {
    sent.clear();
    Declarations::MACX = true;
    DM::services().SendParamChange = [this](std::int64_t, std::int64_t offset, std::int64_t, std::int64_t,
                                            std::int64_t value, bool) { sent.emplace_back(offset, value); };
    DM::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      lastMenu = root;
      return menuAnswer;
    });
  }
  void cleanup() {
    DM::services().SendParamChange = nullptr;
    DM::SetMenuPresenter(nullptr);
  }

  void opensWithTheFirstFactoryPresetAndTheLayout() {
    PadControl pad;
    QCOMPARE(pad.size(), QSize(184, 373));
    QCOMPARE(pad.P_A_D->geometry(), QRect(7, 4, 170, 170));
    QCOMPARE(pad.Presets->geometry(), QRect(14, 201, 160, 18));
    QCOMPARE(pad.Pad_Y_assign_B->geometry(), QRect(34, 312, 140, 18));
    QCOMPARE(pad.ResetB->geometry(), QRect(34, 342, 30, 12));
    QCOMPARE(pad.Presets->Caption, QStringLiteral("Osc 1-2 Shaping"));
    QCOMPARE(pad.Pad_X_assign_A->Caption, QStringLiteral("Osc 1 Shape")); // row 14
    QCOMPARE(pad.Pad_X_assign_B->Caption, QStringLiteral("Osc 2 Wave Reset"));
    QCOMPARE(pad.Pad_Y_assign_A->Caption, QStringLiteral("Osc 2 Shape"));
    QCOMPARE(pad.Pad_Y_assign_B->Caption, QStringLiteral("Osc 1 Wave Reset"));
    QCOMPARE(pad.Pad_X_assign_A->tag, std::int64_t(14));
    QCOMPARE(pad.Presets->CommandFlag, QvmBut::kRaiseChanged);
    QCOMPARE(pad.Presets->Style, QvmBut::kSkinned18);
    QVERIFY(pad.ResetB->Value); // "Timed reset" on: this is not macOS, whatever MACX says
    QVERIFY(pad.ResetB->toolTip().contains(QStringLiteral("Vez 3")));
    QVERIFY(pad.ResetB->toolTip().contains(QStringLiteral("Master Out.")));
    QCOMPARE(pad.TimePar->Period(), 100);
    QVERIFY(!pad.TimePar->running());
  }

  // "Timed reset" follows the operating system, not the MIDI back end's flag.
  void timedResetOpensOffOnlyOnMacOS() {
    Declarations::SystemIsMacOS = true;
    PadControl mac;
    Declarations::Reset(); // back to this system: not macOS
    QVERIFY(!mac.ResetB->Value);
    QVERIFY(!Declarations::SystemIsMacOS);
  }

  void dragSendsTheAxesOfTheCurrentPreset() {
    PadControl pad;
    pad.ResetB->Value = false; // every movement applied at once
    pad.Set_Preset(2); // "Osc Levels": parameters 43, 44, 45, 46
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QWidget &area = *pad.P_A_D;
    Drag(area, 50, 50); // before any press: ignored
    QVERIFY(sent.empty());
    Press(area, 30, 30);
    QVERIFY(sent.empty()); // the press position is not applied
    Drag(area, 400, -20); // beyond the edges: the ranges' ends
    const std::int64_t m43 = Zaz_2_Module::Par(43)->Max, m45 = Zaz_2_Module::Par(45)->Max;
    QVERIFY(sent.size() == 4);
    QCOMPARE(sent[0], std::make_pair(std::int64_t(43), m43));
    QCOMPARE(sent[2], std::make_pair(std::int64_t(45), m45));
    QCOMPARE(pad.Logic.Pad_X, std::int64_t(170));
    QCOMPARE(pad.Logic.Pad_Y, std::int64_t(0));
    sent.clear();
    Drag(area, 170, 120); // vertical only: the Y pair
    QCOMPARE(sent.size(), std::size_t(2));
    QCOMPARE(sent[0].first, std::int64_t(45));
    QCOMPARE(sent[1].first, std::int64_t(46));
    std::vector<QPoint> ups;
    pad.Pad_Mouse_Up = [&](int x, int y) { ups.emplace_back(x, y); };
    Release(area, -7, 300);
    Press(area, 5, 5);
    Release(area, 5, 5); // also without a drag
    QCOMPARE(ups, (std::vector<QPoint>{{-7, 300}, {5, 5}})); // as the toolkit reports them
    // The cross-hair is drawn where the last sent position is (x = 170 lies off the canvas).
    const QImage shot = Shot(area);
    QCOMPARE(Px(shot, 20, 120), 0xEEBB51u);
  }

  void timedResetAppliesTheLatestPositionOncePerTick() {
    PadControl pad;
    pad.Set_Preset(2);
    pad.ResetB->Value = true;
    QWidget &area = *pad.P_A_D;
    Press(area, 0, 170);
    Drag(area, 10, 170);
    Drag(area, 20, 170);
    Drag(area, 85, 170);
    QVERIFY(sent.empty()); // nothing before the first tick
    QVERIFY(pad.TimePar->running());
    QCOMPARE(pad.TimePar->mode(), Timer::Multiple);
    pad.TimePar_Action();
    const std::int64_t half = std::int64_t(float(85 * double(float(Zaz_2_Module::Par(43)->Max / 170.0))));
    QCOMPARE(sent, (Sent{{43, half}, {44, std::int64_t(float(85 * double(float(Zaz_2_Module::Par(44)->Max / 170.0))))}}));
    pad.TimePar_Action(); // the same position again: nothing
    QCOMPARE(sent.size(), std::size_t(2));
    // The timer itself fires within its period.
    sent.clear();
    Drag(area, 170, 170);
    QTRY_VERIFY_WITH_TIMEOUT(!sent.empty(), 2000);
    QCOMPARE(sent.front().first, std::int64_t(43));
    // A drag after the last tick is not applied; the release stops the timer.
    sent.clear();
    Drag(area, 0, 170);
    Release(area, 0, 170);
    QVERIFY(!pad.TimePar->running());
    QTest::qWait(250);
    QVERIFY(sent.empty());
    // Switched off mid-drag: the release still stops the timer.
    Press(area, 0, 170);
    Drag(area, 40, 170);
    pad.ResetB->Value = false;
    Release(area, 40, 170);
    QVERIFY(!pad.TimePar->running());
  }

  void axisButtonsTakeTheMenuAndTheWheel() {
    PadControl pad;
    QvmBut &xa = *pad.Pad_X_assign_A;
    menuAnswer = 5; // row 4, "Voice Volume."
    Press(xa, 5, 5);
    Release(xa, 5, 5);
    QCOMPARE(lastMenu.children.front().text, std::string("NONE"));
    QCOMPARE(xa.tag, std::int64_t(4));
    QCOMPARE(xa.Caption, QStringLiteral("Voice Volume."));
    QCOMPARE(pad.PadPC().get_Pad_XA(), std::int64_t(4));
    menuAnswer = -1; // dismissed: nothing changes
    Press(xa, 5, 5);
    Release(xa, 5, 5);
    QCOMPARE(xa.tag, std::int64_t(4));
    menuAnswer = 0; // "NONE"
    Press(xa, 5, 5);
    Release(xa, 5, 5);
    QCOMPARE(xa.tag, std::int64_t(-1));
    QCOMPARE(xa.Caption, QStringLiteral("NONE"));
    // The wheel: one row per notch, held to -1 .. 266; sideways scrolling does nothing.
    QVERIFY(!Wheel(xa, true));
    QCOMPARE(xa.tag, std::int64_t(-1));
    Wheel(xa, false);
    QCOMPARE(xa.tag, std::int64_t(0));
    QCOMPARE(xa.Caption, QStringLiteral("Osc 1 Level"));
    WheelBy(xa, 120, 0);
    QCOMPARE(xa.tag, std::int64_t(0));
    pad.Set_PadX_A(266);
    Wheel(xa, false);
    QCOMPARE(xa.tag, std::int64_t(266));
    QVERIFY(sent.empty()); // assigning sends nothing
    // A stored row beyond the table shows "NONE" and keeps its number.
    pad.Set_PadY_B(4000);
    QCOMPARE(pad.Pad_Y_assign_B->Caption, QStringLiteral("NONE"));
    QCOMPARE(pad.PadPC().get_Pad_YB(), std::int64_t(4000));
    // The factory preset stays changed while the panel lives.
    pad.Set_Preset(1);
    pad.Set_Preset(0);
    QCOMPARE(pad.Pad_X_assign_A->tag, std::int64_t(266));
  }

  void presetButtonTakesTheMenuAndTheWheel() {
    PadControl pad;
    QvmBut &b = *pad.Presets;
    menuAnswer = 3;
    Press(b, 5, 5);
    Release(b, 5, 5);
    QCOMPARE(lastMenu.children.size(), std::size_t(7));
    QCOMPARE(b.Caption, QStringLiteral("Arp"));
    QCOMPARE(pad.PadPC().Cur_Pad, std::int64_t(3));
    QCOMPARE(pad.Pad_X_assign_B->Caption, QStringLiteral("NONE"));
    menuAnswer = -1;
    Press(b, 5, 5);
    Release(b, 5, 5);
    QCOMPARE(b.tag, std::int64_t(3));
    Wheel(b, false);
    QCOMPARE(b.tag, std::int64_t(4));
    pad.Set_Preset(6);
    Wheel(b, false);
    QCOMPARE(b.tag, std::int64_t(6)); // the last preset reselected
    pad.Set_Preset(0);
    Wheel(b, true);
    QCOMPARE(b.tag, std::int64_t(0)); // stops at preset 0
    pad.Set_Preset(2);
    WheelBy(b, -120, 0);
    QCOMPARE(b.tag, std::int64_t(2));
    pad.Set_Preset(99); // beyond the list: nothing
    QCOMPARE(b.tag, std::int64_t(2));
  }

  void loadPadSelectsTheAppendedPreset() {
    PadControl pad;
    pad.Set_Preset(3);
    const Bytes arp = pad.SavePad();
    QCOMPARE(arp.size(), std::size_t(100));
    Bytes mine = arp;
    mine[0] = 'M';
    pad.LoadPad(mine);
    QCOMPARE(pad.Presets->tag, std::int64_t(7));
    QCOMPARE(pad.Presets->Caption, QStringLiteral("Mrp"));
    Bytes second = arp;
    second[0] = 'S';
    pad.LoadPad(second);
    QCOMPARE(pad.Presets->tag, std::int64_t(8)); // the one just appended
    QCOMPARE(pad.Presets->Caption, QStringLiteral("Srp"));
    pad.LoadPad(Bytes(99, 1)); // too short: nothing
    QCOMPARE(pad.PadPC().Size(), std::int64_t(8));
    QCOMPARE(pad.SavePad(), second);
  }

  void panelLooksRight() {
    QWidget host;
    host.resize(204, 380);
    host.setStyleSheet(QStringLiteral("background: rgb(41,41,41)"));
    host.setAutoFillBackground(true);
    PadControl *pad = new PadControl(&host);
    pad->move(9, 0);
    pad->Logic.Pad_X = 85, pad->Logic.Pad_Y = 40;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage shot = Shot(host);
    SaveShot(shot, "pad_panel.png");
    QCOMPARE(Px(shot, 9 + 3, 100), 0x606060u);   // outer frame
    QCOMPARE(Px(shot, 9 + 5, 100), 0x606060u);   // inner frame
    QCOMPARE(Px(shot, 9 + 7 + 85, 150), 0xEEBB51u); // cross-hair
    QCOMPARE(Px(shot, 9 + 7 + 20, 4 + 40), 0xEEBB51u);
    QCOMPARE(Brightest(shot, QRect(9 + 4, 181, 40, 12)), 0xF4F4F4u); // "Presets:"
    const QRgb timed = Brightest(shot, QRect(9 + 60, 343, 60, 10)); // "Timed reset", antialiased
    QVERIFY(qRed(timed) >= 0xF0 && qRed(timed) == qGreen(timed) && qGreen(timed) == qBlue(timed));
  }

  void morphGraphDrawsColumnsOverTheBackground() {
    GeneratParClass gen;
    MorphGraph graph(gen);
    graph.mh_InitializeMe(10, 10, 607, 130);
    QCOMPARE(graph.mh_PPP_image.Width(), 607);
    Bytes a(4096, 0), b(4096, 0);
    for (int k = 321; k <= 340; ++k) a[k] = 20, b[k] = 120;
    a[93] = 255;
    for (int k = 0; k < 445; ++k) b[k] = k % 128;
    for (int k : {3, 4, 5, 52}) b[k] = 200, b[k == 52 ? 53 : k + 3] = 2;
    gen.MOM_P12 = std::make_shared<P3_program>();
    gen.MOM_P12->SetData(a);
    gen.DAD_P12 = std::make_shared<P3_program>();
    gen.DAD_P12->SetData(b);
    gen.Morph_Function();
    QImage canvas(607, 130, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
      QPainter g(&canvas);
      graph.mh_SetGraph(g, 50);
    }
    SaveShot(canvas, "morph_graph.png");
    // The last name column (group 100) starts at 286 x 607/286: its A mark
    // at height 20 is drawn in C8C838.
    const int x = int(285 * double(gen.mh_Spacer)) + 1;
    QCOMPARE(Px(canvas, x, 20), 0xC8C838u);
    // With one column left nothing is drawn and the canvas keeps its picture.
    gen.GF_FILTER.fill(1);
    gen.set_ParFilter(0, false);
    QImage keep(607, 130, QImage::Format_RGB32);
    keep.fill(Qt::red);
    {
      QPainter g(&keep);
      graph.mh_SetGraph(g, 10);
    }
    QCOMPARE(Px(keep, 300, 60), 0xFF0000u);
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  InitFonts();
  PadControlTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "PadControl_test.moc"
