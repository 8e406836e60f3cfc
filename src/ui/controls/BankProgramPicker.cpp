/*
 * Keeps a bank and program choice and draws it as a label with the stored program's name. The menu
 * and the wheel both end in SelectItem, which stores the pair, asks for a repaint and raises
 * Changed. Painting goes through the BackG image, which Event_Open must have created first.
 */
#include "ui/controls/BankProgramPicker.h"

#include <QPainter>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ProgramRows.h"

namespace vez3 {

namespace {
QString Latin1(const std::string &bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// "U1 P" ... "U4 P" for the user banks, "F5 P" ... "F8 P" for the factory banks.
std::string ItemPrefix(std::int64_t bank) {
  return std::string(bank >= 0 && bank <= 3 ? "U" : "F") + std::to_string(bank + 1) + " P";
}
} // namespace

GroupPrgClass::GroupPrgClass(QWidget *parent) : Canvas(parent) {}

void GroupPrgClass::SelectItem(Int bank, Int program) {
  gBank = bank;
  gProg = program;
  reDraw(false);
  Changed();
}

// From bank 2, program 126, a step of 5 gives 131 and lands on bank 3, program 0; the excess is
// dropped, not carried over.
void GroupPrgClass::Increment(Int step) {
  const Int t = gProg + step;
  if (t < 0) {
    if (gBank > 0) SelectItem(gBank - 1, kPrograms - 1);
  } else if (t < kPrograms) {
    SelectItem(gBank, t);
  } else if (gBank < kBanks - 1) {
    SelectItem(gBank + 1, 0);
  }
}

QString GroupPrgClass::get_BankProg() const {
  return Latin1(ItemPrefix(gBank) + std::to_string(gProg + 1));
}

QString GroupPrgClass::get_LayerName() const { return gLayer == 0 ? QStringLiteral("A") : QStringLiteral("B"); }

void GroupPrgClass::reDraw(bool) { update(); }

void GroupPrgClass::Paint_Me() {
  if (BackG.isNull()) return;
  QPainter g(&BackG);
  const int w = BackG.width(), h = BackG.height();
  g.fillRect(0, 0, w, h, Qt::black);
  g.setPen(QColor(0xAAAAAA));
  g.drawRect(0, 0, w - 1, h - 1);
  g.setFont(MakeFont(QStringLiteral("System"), 12));
  g.setPen(QColor(0xCCCCCC));
  DrawText(g, get_BankProg(), 6, 15);
  g.setPen(QColor(0xFFFFFF));
  // A slot without a program block shows its label alone.
  if (const auto program = Declaration_Module::Slot(gBank, gProg); program && program->HasBlock())
    DrawText(g, ProgramRows::NameText(program->Name()), 60, 15);
  // The painter must end before PaintLR, since an image takes only one active painter and an
  // override may open its own on BackG.
  g.end();
  PaintLR();
}

MenuNode GroupPrgClass::BankMenu() {
  static constexpr const char *kCaptions[kBanks] = {"Bank U1 ", "Bank U2 ", "Bank U3 ", "Bank U4 ",
                                                     "Bank F5 ", "Bank F6 ", "Bank F7 ", "Bank F8 "};
  MenuNode root = MenuNode::Submenu({});
  for (Int b = 0; b < kBanks; ++b) {
    MenuNode bank = MenuNode::Submenu(kCaptions[b]);
    const std::string prefix = ItemPrefix(b);
    for (Int i = 0; i < kPrograms; ++i) {
      const auto program = Declaration_Module::Slot(b, i);
      const std::string name =
          program && program->HasBlock() ? P3_program::NameText(program->trimName()) : std::string();
      // Bank 2, program 5 gets tag 2005; programs stay below 1000, so PopUp_gMenu can split the
      // tag again without overlap.
      bank.children.push_back(
          MenuNode::Item(prefix + std::to_string(i + 1) + "  " + name, static_cast<int>(b * kTagBank + i)));
    }
    root.children.push_back(std::move(bank));
  }
  return root;
}

void GroupPrgClass::PopUp_gMenu() {
  const int tag = Declaration_Module::PopUp(BankMenu(), PopupPlace{});
  // A negative tag means no choice: the old one stays and Changed is not raised.
  if (tag < 0) return;
  const Int bank = tag / kTagBank;
  SelectItem(bank, tag - kTagBank * bank);
}

void GroupPrgClass::Event_Open() {
  // At least one pixel each way, because an image of zero size would be null and Paint_Me would
  // skip it.
  BackG = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
  BackG.fill(Qt::black);
}

void GroupPrgClass::Event_Paint(QPainter &g, const QRegion &) {
  Paint_Me();
  g.drawImage(0, 0, BackG);
}

bool GroupPrgClass::Event_MouseDown(int, int) {
  PopUp_gMenu();
  return false;
}

bool GroupPrgClass::Event_MouseWheel(int, int, int, int dy) {
  // One program per wheel event, however large dy is; zero does nothing.
  if (dy < 0) Increment(-1);
  else if (dy > 0) Increment(1);
  return true;
}

void GroupPrgClass::Event_MouseMove(int x, int) { msX = x; }

} // namespace vez3
