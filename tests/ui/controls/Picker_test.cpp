// The bank and program picker: labels, the bank menu, the wheel across banks
// and the Changed event.
#include <QTest>
#include <QWheelEvent>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/BankProgramPicker.h"

using namespace vez3;
using Int = std::int64_t;

namespace {
// Bank and program are set before Changed is connected, so the counter starts at 0 and sees only
// what the test does. The callback holds this, so a Picker must stay where it was built.
struct Picker {
  GroupPrgClass picker;
  int changed = 0;
  Picker(Int bank, Int program) {
    picker.gBank = bank;
    picker.gProg = program;
    picker.Changed = [this] { ++changed; };
    picker.resize(240, 22);
  }
};

// Answers the picker's menu with a fixed tag and keeps the menu shown.
struct FakeMenu {
  int answer = -1;
  int shown = 0;
  MenuNode root;
  FakeMenu() {
    // The presenter reads answer at each call, so a test can change it between clicks. It also
    // holds this, which is why the destructor must unregister it.
    Declaration_Module::SetMenuPresenter([this](const MenuNode &menu, const PopupPlace &) {
      root = menu;
      ++shown;
      return answer;
    });
  }
  ~FakeMenu() { Declaration_Module::SetMenuPresenter(nullptr); }
};
} // namespace

class PickerTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    Declaration_Module::Reset();
    for (int b = 0; b < 8; ++b)
      for (int i = 0; i < 128; ++i) {
        auto p = std::make_shared<P3_program>();
        p->SetData(Bytes(P3_program::kSize, 0));
        // Each name carries its bank and slot, so a mixed-up index shows in the text. The two
        // leading spaces are needed by faceShowsLabelAndStoredName, which looks for the blank they
        // leave.
        p->SetNameA("  Prog " + std::to_string(b) + "-" + std::to_string(i));
        Declaration_Module::P3_PROG[b][i] = p;
      }
  }
  void cleanupTestCase() { Declaration_Module::Reset(); }

  void labels() {
    struct Case { Int bank, program; const char *label; };
    // Both numbers are shown one higher than stored, and the letter changes from U to F at bank 4:
    // bank 3, program 98 reads U4 P99.
    for (const Case &c : {Case{0, 0, "U1 P1"}, {0, 9, "U1 P10"}, {3, 98, "U4 P99"}, {4, 0, "F5 P1"},
                          {7, 98, "F8 P99"}, {7, 127, "F8 P128"}}) {
      Picker p(c.bank, c.program);
      QCOMPARE(p.picker.get_BankProg(), QString::fromLatin1(c.label));
    }
    GroupPrgClass layer;
    QCOMPARE(layer.get_LayerName(), QStringLiteral("A"));
    layer.gLayer = -1;
    QCOMPARE(layer.get_LayerName(), QStringLiteral("B"));
  }

  void menuHoldsEightBanksOfAll128Programs() {
    const MenuNode menu = GroupPrgClass::BankMenu();
    QCOMPARE(menu.children.size(), std::size_t(8));
    const char *captions[] = {"Bank U1 ", "Bank U2 ", "Bank U3 ", "Bank U4 ",
                              "Bank F5 ", "Bank F6 ", "Bank F7 ", "Bank F8 "}; // as their items
    for (int b = 0; b < 8; ++b) {
      QCOMPARE(menu.children[b].text, std::string(captions[b]));
      QCOMPARE(menu.children[b].children.size(), std::size_t(128));
    }
    QCOMPARE(menu.children[0].children[0].text, std::string("U1 P1  Prog 0-0")); // trimmed name
    QCOMPARE(menu.children[7].children[0].text, std::string("F8 P1  Prog 7-0"));
    // The tag packs bank and program into one number, with 1000 per bank, so bank 7, program 0
    // gives 7000.
    QCOMPARE(menu.children[7].children[0].tag, 7000);
    QCOMPARE(menu.children[4].children[127].text, std::string("F5 P128  Prog 4-127"));
  }

  void pressChoosesFromTheMenu() {
    FakeMenu menu;
    Picker p(1, 1);
    p.picker.show();
    // The picker has to split this tag back into bank 4 and program 110.
    menu.answer = 4 * GroupPrgClass::kTagBank + 110; // beyond P99
    QTest::mouseClick(&p.picker, Qt::LeftButton);
    QCOMPARE(menu.shown, 1);
    QCOMPARE(p.picker.gBank, 4);
    QCOMPARE(p.picker.gProg, 110);
    QCOMPARE(p.changed, 1);
    QTest::mouseClick(&p.picker, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5)); // the same choice again
    // Choosing the entry that is already set still raises Changed, so the count follows choices
    // made, not differences.
    QCOMPARE(p.changed, 2);
    menu.answer = -1; // dismissed
    QTest::mouseClick(&p.picker, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    QCOMPARE(p.changed, 2);
    QCOMPARE(p.picker.get_BankProg(), QStringLiteral("F5 P111"));
  }

  void wheelStepsAcrossBanks() {
    // A step past a bank's end lands on the next bank's first program and drops the surplus: bank
    // 2, program 120 plus 10 gives bank 3, program 0, not 2. At the two outer ends nothing moves
    // and Changed stays silent.
    struct Case { Int bank, program, step, wantBank, wantProgram; int changed; };
    for (const Case &c : {Case{0, 0, -1, 0, 0, 0}, {7, 127, 1, 7, 127, 0}, {3, 127, 1, 4, 0, 1},
                          {4, 0, -1, 3, 127, 1}, {2, 120, 10, 3, 0, 1}, {2, 98, 1, 2, 99, 1}}) {
      Picker p(c.bank, c.program);
      p.picker.Increment(c.step);
      QCOMPARE(p.picker.gBank, c.wantBank);
      QCOMPARE(p.picker.gProg, c.wantProgram);
      QCOMPARE(p.changed, c.changed);
    }
    Picker p(3, 127);
    p.picker.show();
    // One wheel notch towards the user (-120) steps forward by one program, here from U4 P128 over
    // the bank border to F5 P1.
    QWheelEvent down(QPointF(5, 5), p.picker.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&p.picker, &down);
    QCOMPARE(p.picker.get_BankProg(), QStringLiteral("F5 P1"));
    // An accepted wheel event is not passed on to the parent widget, so nothing behind the picker
    // scrolls along.
    QVERIFY(down.isAccepted());
  }

  void faceShowsLabelAndStoredName() {
    Picker p(0, 0);
    p.picker.show();
    const QImage face = p.picker.grab().toImage();
    QCOMPARE(face.pixel(0, 0) & 0xFFFFFF, 0xAAAAAAu);
    QCOMPARE(face.pixel(3, 10) & 0xFFFFFF, 0x000000u);
    // The stored name starts with two spaces, so nothing is drawn just right of x 60.
    int ink = 0;
    // Any pixel that is not black in this small window counts as ink, so a name drawn without its
    // leading spaces would show up here.
    for (int y = 3; y < 18; ++y)
      for (int x = 58; x < 64; ++x) ink += (face.pixel(x, y) & 0xFFFFFF) != 0;
    QCOMPARE(ink, 0);
    Picker empty(5, 200); // no such slot: label only, no crash
    empty.picker.show();
    // Grabbing renders the widget at once, so the painting code runs for the missing slot although
    // no pixel is compared.
    empty.picker.grab();
  }
};

int main(int argc, char **argv) {
  Application app(argc, argv);
  // The fonts are set up after the application object exists and before the first test paints
  // text.
  InitFonts();
  PickerTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Picker_test.moc"
