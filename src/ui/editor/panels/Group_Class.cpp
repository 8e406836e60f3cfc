/*
 * Keeps a section panel as one picture, BackG, which is drawn off screen and copied to the widget
 * on paint. Open runs once: setSize creates the picture and its painter, InitializeMe collects the
 * group's parameter numbers, and Paint_Me draws the background, stores a copy in GrpBUFF and puts
 * the controls on top. Later values arrive through Par_SetValue for one parameter or
 * ParamS_SetValueS for a reload from the edit buffer. Presses and wheel turns go to the object
 * FindControl picks, drags and releases to the object last pressed. The parameter objects are
 * looked up through ParCont and are not owned here.
 */
#include "ui/editor/panels/Group_Class.h"

#include <QString>
#include <algorithm>

#include "core/model/Declaration_Module.h"
#include "core/model/GroupCopy.h"
#include "core/model/P3_program.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EffectRelabel.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/editor/panels/SeqGroupPanel.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui {

namespace sryle_Module {

std::array<QImage, kGroupSlots> GrpBUFF;

void Install() {
  // The slot is read at each call, so a background painted after Install is still found. A group
  // outside 0-100 yields a null picture.
  ParamPictures::SetGroupPictures([](int group) {
    return group >= 0 && group < kGroupSlots ? GrpBUFF[static_cast<std::size_t>(group)] : QImage();
  });
}

void Reset() {
  for (QImage &slot : GrpBUFF) slot = QImage();
}

} // namespace sryle_Module

GroupPanelPainters &groupPanelPainters() {
  // One instance serves all panels. It is built on the first call, so painters can be registered
  // before any panel exists.
  static GroupPanelPainters painters;
  return painters;
}

namespace {

const QColor kNewPicture(0x0A, 0x0A, 0x0A);

constexpr std::int64_t kLastGroup = 17;
constexpr std::int64_t kSeqGroup = 17;

bool HasSlot(std::int64_t group) { return group >= 0 && group < sryle_Module::kGroupSlots; }

QString Q(const std::string &s) { return QString::fromStdString(s); }

std::string LongName(std::int64_t group) {
  return group >= 0 && group < static_cast<std::int64_t>(Zaz_2_Module::GrpName.size())
             ? Zaz_2_Module::GrpName[static_cast<std::size_t>(group)]
             : std::string();
}

// The candidates scanned for a group's list; the sequencer panel has a fixed list.
const std::vector<std::int64_t> &SeqList() {
  static const std::vector<std::int64_t> list{357, 422, 423, 424, 426, 427, 428,
                                              429, 430, 431, 432, 433, 434, 390};
  return list;
}

} // namespace

PanelSize GroupPanelSize(std::int64_t group) {
  switch (group) {
  case 1: return {564, 266};
  case 2: return {300, 266};
  case 3: return {174, 266};
  case 4: return {260, 266};
  case 5: return {106, 266};
  case 6: case 7: case 8: case 9: case 10: case 11: return {468, 176};
  case 12: return {468, 536};
  case 13: case 14: return {950, 536};
  case 15: return {242, 266};
  case 16: return {174, 266};
  default: return {};
  }
}

// Only the envelopes have titles of their own here; the section menu uses the catalogue name for
// them too. A group outside the catalogue gives an empty title.
std::string GroupPanelTitle(std::int64_t group) {
  switch (group) {
  case 6: return "AMP ENVELOPE";
  case 7: return "FILTER ENVELOPE";
  case 8: return "AUX 1 ENVELOPE";
  case 9: return "AUX 2 ENVELOPE";
  default: return LongName(group);
  }
}

Group_Class::Group_Class(QWidget *parent, std::int64_t groupType)
    : Canvas(parent), GroupType(groupType) {
  // Qt then leaves the widget uncleared before a paint, so Event_Paint has to cover the panel
  // itself, which it does by copying BackG.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A QPainter must end before the image it paints on goes away, so it is released first, whatever
// the order of the members.
Group_Class::~Group_Class() { painter_.reset(); }

QPainter &Group_Class::bgh() {
  if (!painter_) {
    // Drawing before setSize still gets a valid surface: a one-pixel picture that setSize replaces
    // later.
    if (BackG.isNull()) {
      BackG = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
      BackG.fill(kNewPicture);
    }
    painter_ = std::make_unique<QPainter>(&BackG);
  }
  return *painter_;
}

void Group_Class::Open() {
  if (opened_) return;
  // Set before the work starts, so an open event arriving during these steps returns at once. The
  // order matters: painting needs the picture from setSize and the list from InitializeMe.
  opened_ = true;
  setSize();
  InitializeMe();
  Paint_Me();
}

void Group_Class::Event_Open() { Open(); }

void Group_Class::setSize() {
  const PanelSize size = GroupPanelSize(GroupType);
  // A group without a fixed size, such as 17, reports width 0 and keeps the size its container
  // gave it.
  if (size.width > 0) resize(size.width, size.height);
  mWidth = std::max(0, width());
  mHeight = std::max(0, height());
  // A picture is at least one pixel, so a panel laid out at zero size still
  // has a drawing surface.
  const int w = std::max<int>(1, static_cast<int>(mWidth));
  const int h = std::max<int>(1, static_cast<int>(mHeight));
  // The old painter must let go of BackG before the picture is replaced, as a QPainter may not
  // stay active on an image that is being destroyed.
  painter_.reset();
  BackG = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  BackG.fill(kNewPicture);
  painter_ = std::make_unique<QPainter>(&BackG);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  // The group's slot takes the background once it is painted (Paint_Me).
}

void Group_Class::InitializeMe() {
  if (GroupType > kLastGroup) return;
  std::vector<std::int64_t> list;
  // Collects the existing parameter objects of this group in rising number order. Groups 4, 10 and
  // 11 search a short range; the others except 17 search 0-357.
  auto scan = [&](int from, int to) {
    for (int n = from; n <= to; ++n) {
      const QvmVirCont *c = ParCont(n);
      if (c && c->Group == GroupType) list.push_back(n);
    }
  };
  if (GroupType == 10 || GroupType == 11)
    scan(70, 90);
  else if (GroupType == 4)
    scan(50, 60);
  else if (GroupType == kSeqGroup)
    list = SeqList();
  else
    scan(0, 357);
  // Three matches give ParEnd 2. With no match ParEnd is -1 and CntNo holds a single placeholder
  // 0, which Listed hides from its callers.
  ParEnd = static_cast<std::int64_t>(list.size()) - 1;
  CntNo = list.empty() ? std::vector<std::int64_t>{0} : list;
}

std::vector<std::int64_t> Group_Class::Listed() const {
  if (ParEnd < 0) return {};
  return {CntNo.begin(), CntNo.begin() + ParEnd + 1};
}

void Group_Class::Paint_Me() {
  QPainter &g = bgh();
  const std::string name = LongName(GroupType);
  switch (GroupType) {
  case 1: case 2: case 4: case 5: case 15: case 16:
    Make_Back(name);
    break;
  case 6: case 7: case 8: case 9:
    // Must be set before Make_Back, because the face handed to the painters copies capofs.
    capofs = 50;
    Make_Back(GroupPanelTitle(GroupType));
    break;
  case 12:
    MakeLFO();
    break;
  case 13: case 14:
    PaintRect(0, 0, width(), height(), name);
    MakeMODS();
    break;
  case kSeqGroup:
    MakeSEQ(g);
    break;
  default:
    PaintRect(0, 0, width(), height(), name);
    break;
  }
  // Taken before the controls are drawn, so the slot holds bare background. copy() gives it its
  // own pixels, which later drawing into BackG does not touch.
  if (HasSlot(GroupType)) sryle_Module::GrpBUFF[static_cast<std::size_t>(GroupType)] = BackG.copy();
  if (GroupType > kLastGroup) return;
  for (std::int64_t n : Listed())
    if (QvmVirCont *c = ParCont(static_cast<int>(n))) c->GetImage(g);
}

void Group_Class::PaintRect(std::int64_t, std::int64_t y, std::int64_t width, std::int64_t height,
                            const std::string &title) {
  QPainter &g = bgh();
  const QImage &skin = _x_ParGBack::ParGBack();
  if (!skin.isNull()) DrawPicture(g, skin, 0, 0);
  // Groups above 16 get the skin alone, without title or frame.
  if (GroupType > 16) return;
  // Title and frame over the given width and height, title centred across it.
  PanelFace face = PanelBackgrounds::FaceOf(*this);
  // The size passed in replaces the widget's own, and capofs 0 centres the title across that full
  // width.
  face.Width = static_cast<int>(width);
  face.Height = static_cast<int>(height);
  face.capofs = 0;
  if (y == 0) {
    PanelBackgrounds::DrawTitle(face, Q(title));
  } else {
    g.save();
    g.translate(0, static_cast<qreal>(y));
    PanelBackgrounds::DrawTitle(face, Q(title));
    g.restore();
  }
  PanelBackgrounds::DrawFrame(face);
}

void Group_Class::Make_Back(const std::string &title) {
  // A registered painter replaces the built-in drawing completely; an empty entry falls back to
  // PanelBackgrounds. MakeSEQ and ParamS_SetValueS_Seq choose in the same way.
  if (auto &hook = groupPanelPainters().Make_Back)
    hook(*this, title);
  else
    PanelBackgrounds::Make_Back(PanelBackgrounds::FaceOf(*this), Q(title));
}

void Group_Class::MakeSEQ(QPainter &g) {
  if (auto &hook = groupPanelPainters().MakeSEQ)
    hook(*this, g);
  else
    SeqGroupPanel::MakeSEQ(g, width(), height());
}

void Group_Class::ParamS_SetValueS_Seq() {
  if (auto &hook = groupPanelPainters().ParamS_SetValueS_Seq)
    hook(*this);
  else
    SeqGroupPanel::ParamS_SetValueS_Seq(PanelBackgrounds::FaceOf(*this));
}

void Group_Class::Par_SetValue_FX1_type() { EffectRelabel::Relabel(*this, EffectRelabel::kEffect1); }

void Group_Class::Par_SetValue_FX2_type() {
  if (auto &hook = groupPanelPainters().Par_SetValue_FX2_type) {
    hook(*this);
    return;
  }
  EffectRelabel::Relabel(*this, EffectRelabel::kEffect2);
}

void Group_Class::Event_Paint(QPainter &g, const QRegion &) {
  if (!BackG.isNull()) DrawPicture(g, BackG, 0, 0);
}

void Group_Class::setPosition(std::int64_t left, std::int64_t top) {
  // The position is remembered even when the widget is already there, because ScaleMe applies it
  // again.
  mLeft = left;
  mTop = top;
  if (x() != left) move(static_cast<int>(left), y());
  if (y() != top) move(x(), static_cast<int>(top));
}

void Group_Class::ShowMe() {
  // The picture must exist before the widget becomes visible. The values are reloaded on every
  // showing, so edits made while the panel was hidden appear.
  Open(); // the first showing paints the panel's background
  setVisible(true);
  isVisible = true;
  ParamS_SetValueS();
}

void Group_Class::HideMe() {
  setVisible(false);
  isVisible = false;
}

void Group_Class::reDraw(bool) { update(); }

void Group_Class::reDrawRect(std::int64_t x, std::int64_t y, std::int64_t width,
                             std::int64_t height, bool) {
  update(QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::max<std::int64_t>(0, width)),
               static_cast<int>(std::max<std::int64_t>(0, height))));
}

void Group_Class::ScaleMe(float) {
  setPosition(mLeft, mTop);
  for (std::int64_t n : Listed())
    if (QvmVirCont *c = ParCont(static_cast<int>(n))) c->ScaleMe();
  reDraw(false);
}

// ---- mouse -----------------------------------------------------------------

std::int64_t Group_Class::FindControl(std::int64_t x, std::int64_t y) {
  // The first visible match in list order wins where objects overlap. The edges do not count: an
  // object at Left 10 with Width 20 is hit from x 11 to 29. The result is -1 when nothing is hit.
  for (std::int64_t n : Listed()) {
    const QvmVirCont *c = ParCont(static_cast<int>(n));
    if (!c || !c->Visible) continue;
    if (c->Left < x && x < c->Left + c->Width && c->Top < y && y < c->Top + c->Height) return n;
  }
  return -1;
}

bool Group_Class::Event_MouseDown(int x, int y) {
  if (GroupType > kLastGroup) return false;
  // A contextual click opens the section menu wherever it lands and leaves CurControl as it was.
  if (IsContextualClick()) {
    PopParMenu(0, 0);
    return false;
  }
  const std::int64_t n = FindControl(x, y);
  if (n < 0) return false;
  // Remembered so that the drag and release reach the pressed object even after the pointer has
  // left its rectangle. Their coordinates are relative to that object and can then be negative or
  // exceed its size.
  CurControl = n;
  QvmVirCont *c = ParCont(static_cast<int>(n));
  return c && c->MouseDown(x - c->Left, y - c->Top);
}

void Group_Class::Event_MouseDrag(int x, int y) {
  if (QvmVirCont *c = ParCont(static_cast<int>(CurControl))) c->MouseDrag(x - c->Left, y - c->Top);
}

void Group_Class::Event_MouseUp(int x, int y) {
  if (QvmVirCont *c = ParCont(static_cast<int>(CurControl))) c->MouseUp(x - c->Left, y - c->Top);
}

void Group_Class::Event_MouseMove(int x, int y) {
  msX = x;
  msY = y;
}

bool Group_Class::Event_MouseWheel(int, int, int, int dy) {
  if (GroupType > kLastGroup) return false;
  // The target is found from the position stored by Event_MouseMove, not from the wheel event's
  // own coordinates.
  const std::int64_t n = FindControl(msX, msY);
  if (n < 0) return false;
  QvmVirCont *c = ParCont(static_cast<int>(n));
  return c && c->MouseWheel(dy);
}

std::vector<std::string> Group_Class::MenuTexts() const {
  const std::string name = LongName(GroupType);
  return {"Copy " + name, "Paste " + name, "-", "Reset " + name};
}

void Group_Class::PopParMenu(std::int64_t offset, std::int64_t) {
  const std::vector<std::string> texts = MenuTexts();
  MenuNode root;
  root.kind = MenuNode::Kind::Submenu;
  // Each tag is the entry's position counted from 1, with the separator taking 3, which is why
  // reset is 4. MenuAction relies on these numbers.
  root.children = {MenuNode::Item(texts[0], 1), MenuNode::Item(texts[1], 2), MenuNode::Separator(),
                   MenuNode::Item(texts[3], 4)};
  PopupPlace place;
  place.shiftX = static_cast<int>(offset);
  const int tag = Declaration_Module::PopUp(std::move(root), place);
  // A result of 0 or less runs no action.
  if (tag > 0) MenuAction(tag);
}

void Group_Class::MenuAction(int tag) {
  using namespace Extra_FunctionsModule;
  auto edit = Declaration_Module::EVL_EDIT;
  // The group is checked before it is cast to an unsigned index, where a negative number would
  // become a huge one.
  if (!edit || GroupType < 0 || GroupType >= static_cast<std::int64_t>(Copy_Group.size())) return;
  const auto g = static_cast<std::size_t>(GroupType);
  const int group = static_cast<int>(GroupType);
  switch (tag) {
  case 1:
    Copy_Fun_Group(*edit, group);
    break;
  case 2:
    // Paste does nothing unless this group was copied earlier and the copy holds a block.
    if (Copy_OK_GRP[g] && Copy_Group[g] && Copy_Group[g]->HasBlock())
      Paste_Fun_Group(*edit, &Copy_Group[g]->Block(), group, true, true);
    break;
  case 4: {
    // Reset pastes the group from the stored program at the current bank and program position, so
    // it returns to the stored values rather than to fixed defaults.
    auto stored = Declaration_Module::Slot(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    if (stored && stored->HasBlock()) Paste_Fun_Group(*edit, &stored->Block(), group, true, true);
    break;
  }
  default:
    break;
  }
}

// ---- value updates ---------------------------------------------------------

std::int64_t Group_Class::EditByte(std::int64_t n) const {
  const auto &edit = Declaration_Module::EVL_EDIT;
  // Without an edit buffer of the full program size each byte reads as 0, so a panel can be shown
  // before a program is loaded.
  return edit && edit->Size() == P3_program::kSize ? edit->Byte(n) : 0;
}

void Group_Class::Present(QvmVirCont &c) {
  // The object is drawn into BackG first; the invalidation then makes the next paint copy just
  // that rectangle to the screen.
  c.GetImage(bgh());
  reDrawRect(c.Left, c.Top, c.Width, c.Height, false);
}

void Group_Class::Par_SetValue(std::int64_t n, std::int64_t value, bool send) {
  if (GroupType > kLastGroup) return;
  QvmVirCont *c = ParCont(static_cast<int>(n));
  if (!c) return;
  // In the sequencer panel, objects with a negative Param take no value.
  if (GroupType == kSeqGroup && c->Param < 0) return;
  c->setValue(static_cast<int>(value), send);
  Present(*c);
  // These parameters also decide what other parts of the panel show, so the labels or the mode
  // band are redone after the new value is set.
  if (GroupType == 10 && (n == 71 || n == 76))
    Par_SetValue_FX1_type();
  else if (GroupType == 11 && (n == 81 || n == 86))
    Par_SetValue_FX2_type();
  else if (GroupType == kSeqGroup && n >= 430 && n <= 434)
    ParamS_SetValueS_Seq();
}

void Group_Class::ParamS_SetValueS() {
  if (GroupType > kLastGroup) return;
  switch (GroupType) {
  case 4: ParamS_SetValueS_Filter(); return;
  case 1: ParamS_SetValueS_Osc(); return;
  case 10: ParamS_SetValueS_FX(EffectRelabel::kEffect1); return;
  case 11: ParamS_SetValueS_FX(EffectRelabel::kEffect2); return;
  case kSeqGroup: {
    // All values are set before the band is redrawn, and the controls are drawn last so that they
    // lie on top of it.
    for (std::int64_t n : Listed())
      if (QvmVirCont *c = ParCont(static_cast<int>(n))) c->setValue(static_cast<int>(EditByte(n)), false);
    ParamS_SetValueS_Seq();
    for (std::int64_t n : Listed())
      if (QvmVirCont *c = ParCont(static_cast<int>(n))) Present(*c);
    return;
  }
  default: ReloadPlain(false); return;
  }
}

// Every listed object takes its byte (the 16-bit pitches and cutoff their
// joined bytes when asked) and is presented.
void Group_Class::ReloadPlain(bool joinWide) {
  for (std::int64_t n : Listed()) {
    QvmVirCont *c = ParCont(static_cast<int>(n));
    if (!c) continue;
    std::int64_t value = EditByte(n);
    if (joinWide) {
      // The low byte is the parameter's own. For parameter 4, byte 4 at 20 and byte 7 at 2 give 20
      // + 256 * 2 = 532. The pitches keep their high byte three places on, the cutoff directly
      // after its low byte.
      if (n >= 3 && n <= 5 && GroupType == 1) value += 256 * EditByte(n + 3);
      if (n == 52 && GroupType == 4) value += 256 * EditByte(53);
    }
    c->setValue(static_cast<int>(value), false);
    Present(*c);
  }
}

void Group_Class::ParamS_SetValueS_Osc() { ReloadPlain(true); }
void Group_Class::ParamS_SetValueS_Filter() { ReloadPlain(true); }

void Group_Class::ParamS_SetValueS_FX(int base) {
  QPainter &g = bgh();
  for (std::int64_t n : Listed()) {
    QvmVirCont *c = ParCont(static_cast<int>(n));
    if (!c) continue;
    c->setValue(static_cast<int>(EditByte(n)), false);
    c->GetImage(g);
  }
  for (int n = base; n <= base + 2; ++n)
    if (const QvmVirCont *c = ParCont(n)) reDrawRect(c->Left, c->Top, c->Width, c->Height, false);
  // Relabelling waits until the listed objects hold their new values. It goes through the virtual
  // methods, so an override or a registered effect 2 painter applies to a full reload too.
  if (base == EffectRelabel::kEffect1)
    Par_SetValue_FX1_type();
  else
    Par_SetValue_FX2_type();
}

} // namespace vez3::ui
