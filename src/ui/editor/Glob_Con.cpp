/*
 * Draws the global settings and passes mouse, wheel and value changes to their controls. The
 * constructor puts the panel behind the hooks of Global_Module, so a value set elsewhere arrives
 * in Par_SetValue, which updates the control and asks for a repaint. Event_Open must run to fill
 * CntNo with the real controls, since painting and hit testing both go by that list. A press
 * chooses CurControl, and drag and release follow it wherever the pointer goes.
 */
#include "ui/editor/Glob_Con.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "core/globals/Global_Module.h"
#include "core/midi/Call.h"
#include "core/params/GlobalTable.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditXServices.h"
#include "ui/params/QvmMainCont.h"

namespace vez3::ui {

namespace {

const QColor kFrame(240, 240, 240);
constexpr int kTile = 100;
constexpr int kStatusMs = 1500;

// The panel that receives the global settings' displays.
Glob_Con *shown = nullptr;

} // namespace

Glob_Con::Glob_Con(QWidget *parent) : ContentPanel(parent) {
  // The panel draws the global controls: they are made as drawn controls
  // (again, when the catalogue made plain ones).
  if (!MainCont(1)) BuildMainConts();
  setFocusPolicy(Qt::ClickFocus);
  Stat = new QLabel(QStringLiteral("---"), this);
  Stat->setGeometry(56, 284, 601, 15);
  Stat->setFont(MakeFont(QStringLiteral("System"), 12));
  Stat->setWordWrap(true);
  Stat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Stat->setAttribute(Qt::WA_TranslucentBackground);
  // The status line lies over the panel, so presses on it must pass through to the controls below.
  Stat->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette p = Stat->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  Stat->setPalette(p);
  Stat->hide();
  TimerStat = new Timer(this, kStatusMs, Timer::Off);
  TimerStat->Action = [this] { TimerStat_Action(); };

  // The panel built last receives the hooks; they look up this pointer at each call instead of
  // capturing a panel.
  shown = this;
  auto &views = Global_Module::globalViews();
  views.Display_Main = [] {
    if (shown) shown->Display_Main();
  };
  views.Par_SetValue = [](int index, int value) {
    if (shown) shown->Par_SetValue(index, value);
  };
}

Glob_Con::~Glob_Con() {
  // When a newer panel has taken over the hooks, they belong to it and must stay set.
  if (shown != this) return;
  shown = nullptr;
  auto &views = Global_Module::globalViews();
  views.Display_Main = nullptr;
  views.Par_SetValue = nullptr;
}

void Glob_Con::TimerStat_Action() { Stat->hide(); }

void Glob_Con::TurnOnStat(const QString &text) {
  Stat->setText(text);
  Stat->show();
  TimerStat->setMode(Timer::Single);
}

void Glob_Con::NewBUFF() {
  // A QImage with a zero side is null and cannot be painted on, hence the minimum of one pixel.
  BUFF = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
}

void Glob_Con::Event_Open() {
  NewBUFF();
  InitializeMe();
  Display_Main();
}

void Glob_Con::Event_Resized() {
  // Before the first opening there is no picture to resize; Event_Open makes it.
  if (!BUFF.isNull()) NewBUFF();
}

void Glob_Con::Event_Activate() {
  if (isVisible()) setFocus(Qt::ActiveWindowFocusReason);
}

// Takes the farthest right and bottom edges separately: controls reaching 300x50 and 200x80
// together need 300x80.
QSize Glob_Con::LeastSize() const {
  QSize reach;
  for (int i : Global_Module::PanelControls())
    if (const VirMainCont *c = Global_Module::Main(i)) reach = reach.expandedTo(QSize(c->Left + c->Width, c->Top + c->Height));
  for (const Global_Module::Section &s : Global_Module::Sections())
    reach = reach.expandedTo(QSize(s.left + s.width, s.top + Global_Module::kSectionHeight));
  return reach;
}

void Glob_Con::InitializeMe() {
  CntNo = Global_Module::PanelControls();
  // One entry is kept even when the table names no controls, so ParEnd is 0 and not -1.
  if (CntNo.empty()) CntNo = {0};
  ParEnd = static_cast<int>(CntNo.size()) - 1;
}

int Glob_Con::FindControl(int x, int y) const { return Global_Module::FindControl(CntNo, x, y); }

void Glob_Con::Display_Main() {
  for (int i : CntNo) Par_SetValue(i, Global_Module::MAIN_PAR[static_cast<std::size_t>(i)]);
}

void Glob_Con::Par_SetValue(int index, int value) {
  VirMainCont *c = Global_Module::Main(index);
  if (!c) return;
  c->setValue(value, false);
  // The cast fails for a plain control, which has no picture to draw. BUFF is null before opening,
  // and a painter cannot begin on it; the value is still set in both cases.
  if (auto *drawn = dynamic_cast<QvmMainCont *>(c); drawn && !BUFF.isNull()) {
    QPainter g(&BUFF);
    drawn->GetImage(g);
  }
  reDrawRect(c->Left, c->Top, c->Width, c->Height, false);
}

// The panel covers every pixel it paints, so nothing needs erasing first.
void Glob_Con::reDrawRect(int x, int y, int w, int h, bool) { update(x, y, w, h); }

bool Glob_Con::Refused(int index) {
  if (!Global_Module::IsProtected(index)) return false;
  TurnOnStat(QString::fromStdString(Global_Module::ProtectedMessage(Global_Module::Main(index)->Caption)));
  return true;
}

bool Glob_Con::Event_MouseDown(int x, int y) {
  const int i = FindControl(x, y);
  if (i < 0 || Refused(i)) return false;
  CurControl = i;
  VirMainCont *c = Global_Module::Main(i);
  // Controls count from their own corner: a press at (130, 75) on one at Left 100, Top 60 arrives
  // as (30, 15).
  return c->MouseDown(x - c->Left, y - c->Top);
}

void Glob_Con::Event_MouseDrag(int x, int y) {
  VirMainCont *c = Global_Module::Main(CurControl);
  // CurControl is 0 before any press was accepted, so it does not prove that the control may be
  // changed; protection is asked again here and on release.
  if (c && !Global_Module::IsProtected(CurControl)) c->MouseDrag(x - c->Left, y - c->Top);
}

void Glob_Con::Event_MouseUp(int x, int y) {
  VirMainCont *c = Global_Module::Main(CurControl);
  if (c && !Global_Module::IsProtected(CurControl)) c->MouseUp(x - c->Left, y - c->Top);
}

void Glob_Con::Event_MouseMove(int x, int y) {
  // Kept for the wheel, whose handler finds its control from this position and ignores its own
  // coordinates. A wheel step leaves CurControl alone.
  msX = x;
  msY = y;
}

bool Glob_Con::Event_MouseWheel(int, int, int, int dy) {
  const int i = FindControl(msX, msY);
  if (i < 0 || Refused(i)) return false;
  return Global_Module::Main(i)->MouseWheel(dy);
}

bool Glob_Con::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), false);
  // Counts the key as handled whether or not the note player used it.
  return true;
}

void Glob_Con::Event_Paint(QPainter &g, const QRegion &) {
  // Catches a paint that comes before Event_Open or after a size change not yet followed.
  if (BUFF.size() != size()) NewBUFF();
  PaintBUFF();
  g.drawImage(0, 0, BUFF);
}

void Glob_Con::PaintBUFF() {
  // The order of the layers matters: each one covers what lies below, so the captions must follow
  // their frames and the controls must follow the background.
  QPainter g(&BUFF);
  g.setRenderHint(QPainter::TextAntialiasing);
  // 1. The background: the picture's top-left tile, every 100 pixels.
  g.fillRect(BUFF.rect(), QColor(10, 10, 10));
  const QImage back = _x_ParGBack::ParGBack();
  for (const auto &[x, y] : Zaz_2_Module::BackGroundTiles(width(), height()))
    DrawPicture(g, back, x, y, kTile, kTile, 0, 0, kTile, kTile);
  // 2, 3. The framed sections with their captions.
  g.setFont(MakeFont(QStringLiteral("System"), 12, true));
  g.setPen(kFrame);
  g.setBrush(Qt::NoBrush);
  for (const Global_Module::Section &s : Global_Module::Sections()) {
    g.setPen(kFrame);
    // A one-pixel outline reaches one pixel past the rectangle's size, so 1 is taken off: left 10
    // and width 100 draw pixels 10 to 109.
    g.drawRoundedRect(QRect(s.left, s.top, s.width - 1, Global_Module::kSectionHeight - 1), 3, 3);
    PrintCap(g, QString::fromLatin1(s.caption), s.left, s.top - 8, s.width);
  }
  // 4. The controls over the frames.
  for (int i : CntNo)
    if (QvmMainCont *c = MainCont(i)) c->GetImage(g);
  // 5. The selectors' captions.
  PrintLabels(g);
}

void Glob_Con::PrintCap(QPainter &g, const QString &text, int x, int y, int width) {
  const QFont font = MakeFont(QStringLiteral("System"), 12, true);
  const int sw = TextWidth(font, text);
  // Centres the caption on the section: x 20, width 200 and a text of 60 give 90. The underlay
  // then starts at 86 and is 68 wide, leaving 4 pixels free on each side of the text.
  const int xc = x + (width - sw) / 2;
  // The caption interrupts the frame: its underlay is cut from the background picture.
  DrawPicture(g, _x_ParGBack::ParGBack(), xc - 4, y, sw + 8, 12, xc, 0, sw + 8, 13);
  g.setFont(font);
  g.setPen(kFrame);
  DrawText(g, text, xc, y + 13);
}

void Glob_Con::PrintLabels(QPainter &g) {
  g.setFont(MakeFont(QStringLiteral("System"), 11));
  g.setPen(Qt::white);
  for (int i : CntNo) {
    const VirMainCont *c = Global_Module::Main(i);
    // Only selectors get their caption from the panel, starting 100 pixels to the left of the
    // control: Left 260, Top 40 puts it at (160, 50).
    if (c && c->CntType == MainKind::Selector)
      DrawText(g, QString::fromStdString(c->Caption), c->Left - 100, c->Top + 10);
  }
}

} // namespace vez3::ui
