// The one-parameter value strip: its control edits through the parameter
// sender, the strip then shows the catalogue object's value and tells its
// holder, except on the wheel and on values pushed by the program.
#include <QTest>

#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"
#include "platform/toolkit/Application.h"
#include "ui/controls/Single_Class.h"
#include "ui/controls/ControlTestUtil.h"

using namespace vez3;
using namespace ctl_test;

namespace {
struct Sent {
  std::int64_t offset, value;
  bool operator==(const Sent &o) const { return offset == o.offset && value == o.value; }
};
} // namespace

class SingleClassTest : public QObject {
  Q_OBJECT
  std::vector<Sent> sent; // parameter messages that left, (NRPN, value)
  Bytes out;

  // The strips of the patch maker and the sequencer window.
  static void Bpm(Single_Class &s) { s.InitializeMe(298, 15, QStringLiteral("BPM"), 0, 20, 70, 65, 30, 250, 3, 6, 298); }
  // A BPM strip showing 100, as its holder sets it up.
  static void ShownBpm(Single_Class &s) {
    s.resize(70, 85);
    Bpm(s);
    s.Par_SetValue(0, 100, false);
  }
  static void Arp(Single_Class &s) {
    s.InitializeMe(347, 15, QStringLiteral("Arpeggiator"), 0, 20, 65, 48, 0, 1, 101, 12, 347);
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    Zaz_2_Module::BuildParObjects();
  }

  void init() {
    Transport::ResetAll();
    Declaration_Module::Reset();
    ResetEditorViews();
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->SetData(Bytes(4096, 0));
    sent.clear();
    // The program's own parameter path: the edit buffer takes the value and
    // sets the catalogue object, then the change leaves as an NRPN.
    Transport::Connect();
    editorViews().ParamSetValue = [](int offset, std::int64_t value) {
      Zaz_2_Module::ParObj(offset)->setValue(static_cast<int>(value), false);
    };
    midiServices().Output = [this](const Bytes &b) {
      out.insert(out.end(), b.begin(), b.end());
      // Four control changes make one parameter message: 99, 98, 6, 38.
      if (out.size() >= 12) {
        sent.push_back({out[2] * 128 + out[5], out[8] * 128 + out[11]});
        out.erase(out.begin(), out.begin() + 12);
      }
      return true;
    };
    Zaz_2_Module::ParObj(298)->setValue(100, false);
    Zaz_2_Module::ParObj(347)->setValue(0, false);
    Zaz_2_Module::ParObj(357)->setValue(0, false);
  }

  void cleanup() {
    Transport::ResetAll();
    ResetEditorViews();
    Declaration_Module::Reset();
  }

  void pressPassesShiftedCoordinatesAndAlwaysRaisesChanged() {
    Single_Class s;
    ShownBpm(s);
    QVERIFY(sent.empty());
    int changed = 0;
    s.Changed = [&] { ++changed; };
    QVERIFY(s.Event_MouseDown(10, 24)); // a knob keeps the mouse for its drag
    QCOMPARE(s.XarV->X_onMouseDown, 10);
    QCOMPARE(s.XarV->Y_onMouseDown, 20);
    QCOMPARE(changed, 1);
    QVERIFY(sent.empty());
  }

  void dragRaisesChangedOnlyWhenTheCatalogueValueMoves() {
    Single_Class s;
    ShownBpm(s);
    int changed = 0;
    s.Changed = [&] { ++changed; };
    Press(s, 30, 40);
    changed = 0;
    Drag(s, 40, 40); // sideways: a vertical knob drag asks for no change
    QCOMPARE(changed, 0);
    QVERIFY(sent.empty());
    Drag(s, 30, 30); // ten pixels up: ten steps
    QCOMPARE(changed, 1);
    QCOMPARE(sent, (std::vector<Sent>{{298, 110}}));
    QCOMPARE(s.XarV->xValue, 110);
    Drag(s, 30, 30); // the same place again
    QCOMPARE(changed, 1);
    Release(s, 30, 30);
    QCOMPARE(changed, 2); // the release always tells
    QCOMPARE(sent.size(), std::size_t(1)); // nothing is sent at the end of a drag
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(298)), 110);
  }

  void whileReceivedDataIsShownEditsReachTheBufferButNotTheSynthesizer() {
    Single_Class s;
    ShownBpm(s);
    Declarations::GONOT = true;
    s.Event_MouseWheel(5, 5, 0, 1);
    Declarations::GONOT = false;
    QVERIFY(sent.empty());
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(298)), 101);
    QCOMPARE(s.XarV->xValue, 101);
  }

  void wheelChangesAndSendsWithoutChanged() {
    Single_Class s;
    ShownBpm(s);
    int changed = 0;
    s.Changed = [&] { ++changed; };
    QVERIFY(!s.Event_MouseWheel(5, 5, 0, 1));
    QCOMPARE(changed, 0);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(s.XarV->xValue, sent[0].value); // the strip shows what was sent
    QVERIFY(sent[0].value != 100);
  }

  void switchStripTogglesAtOnceOnPress() {
    Single_Class s;
    s.resize(65, 68);
    Arp(s);
    s.JustSetValue();
    QCOMPARE(s.XarV->xValue, 0);
    QStringList log;
    s.Changed = [&] { log << QStringLiteral("Changed %1").arg(s.XarV->xValue); };
    QVERIFY(!s.Event_MouseDown(32, 10)); // the LED's middle, 4 pixels into the control
    // Switching the arpeggiator on switches the sequencer off first.
    QCOMPARE(sent, (std::vector<Sent>{{357, 0}, {347, 1}}));
    QCOMPARE(log, QStringList{"Changed 1"}); // mirrored before the holder hears of it
  }

  void valuesPushedByTheProgramRaiseNothing() {
    Single_Class s;
    s.resize(70, 85);
    Bpm(s);
    int changed = 0;
    s.Changed = [&] { ++changed; };
    Declaration_Module::EVL_EDIT->SetByte(298, 120);
    s.JustSetValue();
    QCOMPARE(s.XarV->xValue, 120);
    s.Par_SetValue(7, 200, false);
    QCOMPARE(s.XarV->xValue, 200);
    QVERIFY(sent.empty());
    QCOMPARE(changed, 0);
    // With sending on, the value held to the range goes out; still no event.
    s.Par_SetValue(0, 300, true);
    QCOMPARE(sent, (std::vector<Sent>{{298, 250}}));
    QCOMPARE(changed, 0);
  }

  void stripWithoutControlIsInert() {
    Single_Class s;
    s.resize(40, 40);
    int changed = 0;
    s.Changed = [&] { ++changed; };
    QVERIFY(!s.Event_MouseDown(5, 5));
    s.Event_MouseDrag(6, 6);
    s.Event_MouseUp(6, 6);
    QVERIFY(!s.Event_MouseWheel(0, 0, 0, 1));
    s.JustSetValue();
    s.Par_SetValue(0, 3, true);
    Shot(s);
    QCOMPARE(changed, 0);
    QVERIFY(sent.empty());
  }

  void newDefinitionReplacesTheControl() {
    Single_Class s;
    Bpm(s);
    s.InitializeMe(302, 17, QStringLiteral("SWING"), 0, 20, 70, 65, 0, 25, 3, 225, 302);
    QCOMPARE(s.XarV->xIndex, 302);
    QCOMPARE(s.XarV->Max, 25);
    QCOMPARE(s.XarV->Top, 4);
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  SingleClassTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Single_Class_test.moc"
