/*
 * Shows one panel over the main window in two ways: as the start-up splash, which ends by itself,
 * and as the About, which waits for the user. Both begin with Place, which composes the picture,
 * centres it and resets the credits. From there timers drive the rest: one scrolls the credits,
 * one counts down the splash and one closes it. The About also takes the keyboard focus and Hide
 * gives it back. The pictures are dropped at closing, so each showing must go through Place first.
 */
#include "ui/editor/IntroCon.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <cmath>

#include "core/app/Version.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"

namespace vez3::ui {

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kAddressColour(0x8C, 0xC6, 0xFF);

// The splash picture's area that stands under the panel's picture: presses on
// it count as presses on the panel.
class SplashImage : public Canvas {
public:
  SplashImage(IntroCon *panel) : Canvas(panel), panel_(panel) {
    // Qt need not erase the area first, since the picture is painted over it.
    setAttribute(Qt::WA_NoSystemBackground);
  }
  void Event_Paint(QPainter &g, const QRegion &) override {
    DrawPicture(g, panel_->Pic, 0, 0);
    // The dark box behind the support caption and the address (About).
    if (panel_->SoftSupCap()->isVisible()) {
      const QRect cap = panel_->SoftSupCap()->geometry();
      g.setRenderHint(QPainter::Antialiasing);
      g.setPen(Qt::NoPen);
      g.setBrush(Qt::black);
      // The box is tied to the caption's place: it begins 6 pixels above and runs 70 pixels wider,
      // with a height of 60 that takes in the address below.
      g.drawRoundedRect(QRectF(cap.left(), cap.top() - 6, cap.width() + 70, 60), 2.5, 2.5);
      // The maker line stays readable over the box.
      IntroCon::DrawMakerLine(g);
    }
  }
  bool Event_MouseDown(int x, int y) override { return panel_->Event_MouseDown(x, y); }

private:
  IntroCon *panel_;
};

// The address label: a press opens the maker's page and goes no further.
class AddressLabel : public QLabel {
public:
  AddressLabel(IntroCon *panel, QWidget *parent) : QLabel(parent), panel_(panel) {}

protected:
  void mousePressEvent(QMouseEvent *e) override {
    panel_->URLCAP_MouseDown();
    // Accepting keeps the press from the splash picture, the label's parent. There it would count
    // in DblC and could close the About.
    e->accept();
  }

private:
  IntroCon *panel_;
};

Timer *MakeTimer(QObject *parent, int periodMs, std::function<void()> action) {
  // Created stopped: nothing runs until a show routine or another timer sets the mode.
  auto *t = new Timer(parent, periodMs, Timer::Off);
  t->Action = std::move(action);
  return t;
}

// What the address label shows for an address: a local file by its name.
QString AddressText(const QString &address) {
  const QUrl url(address);
  return url.isLocalFile() ? url.fileName() : address;
}

} // namespace

// ---------------------------------------------------------------- credits

CreditClass::CreditClass(IntroCon *panel, QWidget *parent) : Canvas(parent), panel_(panel) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CreditClass::Event_Open() {
  NSS = GetCredits();
  // Transparent until the first text is made, so an early paint has a picture of the right size.
  CRPIC = QImage(width(), height(), QImage::Format_ARGB32_Premultiplied);
  CRPIC.fill(Qt::transparent);
}

void CreditClass::Event_Paint(QPainter &g, const QRegion &) {
  if (!CRPIC.isNull()) DrawPicture(g, CRPIC, 0, 0);
}

bool CreditClass::Event_MouseDown(int x, int y) { return panel_->Event_MouseDown(x, y); }

void CreditClass::FireImg() {
  MakeCredit();
  update();
}

void CreditClass::CopyBackground(int left, int top) {
  // The strip is made afresh for each step, which wipes the text of the step before. The offsets
  // count from the splash picture's corner, so the cut-out continues the picture around it.
  // Without a splash picture the strip stays transparent.
  CRPIC = QImage(width(), height(), QImage::Format_ARGB32_Premultiplied);
  CRPIC.fill(Qt::transparent);
  const QImage &splash = _x_appSplash::appSplash();
  if (splash.isNull()) return;
  QPainter g(&CRPIC);
  g.drawImage(QPoint(0, 0), splash, QRect(left, top, width(), height()));
}

void CreditClass::InitCredit(int left, int top) { CopyBackground(left, top); }

void CreditClass::MakeCredit() {
  if (NSS.isEmpty()) NSS = GetCredits();
  // Turns the label's place on the panel into an offset in the picture: x 620 with Picleft 152
  // gives 468.
  CopyBackground(x() - panel_->Picleft, y() - panel_->Pictop);
  QPainter g(&CRPIC);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.setPen(kWhite);
  g.setFont(MakeFont(QStringLiteral("System"), 13, false, true));
  for (int i = 0; i < NSS.size(); ++i)
    DrawText(g, NSS[i], kLineX, static_cast<int>(kLineStep * i - CR + kFirstBaseline));
  // The fraction is lost at every step, so the text rises by 3 pixels and not 3.5: 0, 3, 6, 9. A
  // growing CR moves all lines up, and Place sets it back to 0.
  CR = static_cast<std::int64_t>(std::trunc(static_cast<double>(CR) + 3.5));
}

// The free software the editor is built with, in alphabetical order.
QStringList CreditClass::GetCredits() {
  QStringList lines{QStringLiteral("Special thanks to:"), QString()};
  lines << QStringLiteral("ALSA") << QStringLiteral("CMake") << QStringLiteral("GCC")
        << QStringLiteral("Google Benchmark") << QStringLiteral("GoogleMock") << QStringLiteral("GoogleTest")
        << QStringLiteral("JACK") << QStringLiteral("Liberation Fonts") << QStringLiteral("libFuzzer")
        << QStringLiteral("Ninja") << QStringLiteral("Qt 6") << QStringLiteral("RtMidi");
  lines << QString() << QString();
  return lines;
}

// ---------------------------------------------------------------- panel

IntroCon::IntroCon(QWidget *parent) : Canvas(parent) {
  // The panel is see-through: Qt must not fill it, or the veil would cover a plain surface instead
  // of the main window.
  setAttribute(Qt::WA_NoSystemBackground);
  splImg_ = new SplashImage(this);
  // A provisional place; ShowIntro and ShowAbout both set the geometry anew from the centred
  // picture.
  splImg_->setGeometry(135, 130, 313, 140);
  softSupCap_ = new QLabel(QStringLiteral("For software support and updates visit:"), splImg_);
  softSupCap_->setGeometry(149, 160, 299, 21);
  softSupCap_->setFont(MakeFont(QStringLiteral("Arial"), 12));
  softSupCap_->setAlignment(Qt::AlignCenter);
  softSupCap_->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
  urlCap_ = new AddressLabel(this, splImg_);
  urlCap_->setGeometry(137, 193, 299, 21);
  urlCap_->setFont(MakeFont(QStringLiteral("Arial"), 14, true, false, true));
  urlCap_->setAlignment(Qt::AlignCenter);
  urlCap_->setStyleSheet(QStringLiteral("color: #8CC6FF; background: transparent;"));
  timerClose_ = MakeTimer(this, 150, [this] { TimerClose_Action(); });
  timerCredit_ = MakeTimer(this, 70, [this] { TimerCredit_Action(); });
  credlab_ = new CreditClass(this, this);
  credlab_->setGeometry(468, 178, 140, 61);
  timerStart_ = MakeTimer(this, 400, [this] { TimerStart_Action(); });
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(428, 296, 80, 22);
  ok_->setFont(MakeFont(QStringLiteral("System"), 13));
  ok_->setAutoDefault(false);
  ok_->setDefault(true); // drawn as the button Return presses
  connect(ok_, &QPushButton::clicked, this, [this] { QvmButOK_Action(); });
  // Hidden on the main window until a show routine gives it the whole area.
  setGeometry(-42, 101, 33, 52);
  hide();
}

bool IntroCon::URLCAP_MouseDown() {
  const std::string &address = editXServices().HelpAddress;
  // An empty address opens nothing.
  if (!address.empty()) OpenWebPage(QString::fromStdString(address));
  return false;
}

void IntroCon::TimerClose_Action() {
  // The callback runs while the splash is still up; only afterwards is the panel hidden and its
  // pictures dropped.
  if (SplashClosed) SplashClosed();
  Hide();
  ForgetPictures();
}

void IntroCon::ForgetPictures() {
  // Frees the memory of both pictures between showings. Place builds them again, through
  // InitSplash and InitCredit.
  Pic = QImage();
  credlab_->CRPIC = QImage();
}

void IntroCon::TimerCredit_Action() { credlab_->FireImg(); }

void IntroCon::TimerStart_Action() {
  ++g3;
  // Acts on the sixth tick alone: 6 x 400 ms is about 2.4 seconds after ShowIntro. The single shot
  // of timerClose_ adds 150 ms, during which the main window is already shown beneath the splash.
  if (g3 != 6) return;
  timerStart_->setMode(Timer::Off);
  timerCredit_->setMode(Timer::Off);
  timerClose_->setMode(Timer::Single);
  QWidget *main = window();
  main->show();
  // Brought forward unless the user has gone on to another window of the
  // editor meanwhile (the librarian opened at once, a message up).
  if (QWidget *active = QApplication::activeWindow(); !active || active == main) RaiseWindow(main);
}

bool IntroCon::Event_KeyDown(const QString &key) {
  // The splash takes no keys; only the About does, and only keys that arrive as a single
  // character. The rest are left to the caller.
  if (!AboutOn || key.size() != 1) return false;
  switch (key.at(0).unicode()) {
  case KeyCode::Return: case KeyCode::Enter: case KeyCode::Esc:
    QvmButOK_Action();
    return true;
  default:
    return false;
  }
}

bool IntroCon::Event_MouseDown(int, int) {
  ++DblC;
  // The first press on the About is only counted and the second closes it, however long the pause
  // between them. Presses during the splash close nothing; ShowAbout sets the count to 0 so that
  // they do not carry over.
  if (AboutOn && DblC > 1) HideMe();
  return true;
}

void IntroCon::Event_Paint(QPainter &g, const QRegion &) {
  // The veil: black at about half opacity, the main window showing through.
  g.fillRect(rect(), QColor(0, 0, 0, 128));
}

void IntroCon::InitSplash() {
  const QImage &splash = _x_appSplash::appSplash();
  // Without a splash picture a black area of 560x440 stands in, so centring and text still have a
  // size to work with.
  Pic = QImage(splash.isNull() ? QSize(560, 440) : splash.size(), QImage::Format_ARGB32_Premultiplied);
  Pic.fill(Qt::black);
  QPainter g(&Pic);
  if (!splash.isNull()) g.drawImage(QRect(QPoint(0, 0), Pic.size()), splash);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.setPen(kWhite);
  g.setFont(MakeFont(QStringLiteral("System"), 12, true));
  // The length is passed with the characters, so the text need not end in a zero.
  DrawText(g, QStringLiteral("Version. ") + QString::fromLatin1(kShortVersion.data(), kShortVersion.size()),
           Version_Left, Version_Top);
  DrawMakerLine(g);
}

void IntroCon::DrawMakerLine(QPainter &g) {
  g.setPen(kWhite);
  g.setFont(MakeFont(QStringLiteral("System"), 12, true));
  DrawText(g, QString::fromLatin1(kCompanyName.data(), kCompanyName.size()), MakerLine_Left, MakerLine_Top);
}

void IntroCon::Place(std::int64_t width, std::int64_t height) {
  // Comes first because the centring below needs the size of Pic.
  InitSplash();
  // Halved in floating point, truncated toward zero: -13 gives -6.
  Picleft = static_cast<int>(std::trunc((static_cast<double>(width) - Pic.width()) / 2));
  Pictop = static_cast<int>(std::trunc((static_cast<double>(height) - Pic.height()) / 2));
  // The panel covers the whole area given, not just the picture, and therefore catches presses
  // beside it too. In an area narrower than the picture the corner turns negative: 500 against 560
  // gives -30, cutting both sides equally.
  setGeometry(0, 0, static_cast<int>(width), static_cast<int>(height));
  raise();
  credlab_->move(Picleft + Credlab_Left, Pictop + Credlab_Top);
  // Gets the same offsets as the move above, or the strip would not match the picture around it.
  // No text is drawn yet; that begins with the first tick of the credits.
  credlab_->InitCredit(Credlab_Left, Credlab_Top);
  credlab_->CR = 0;
  // Read at each showing, because the entry may be filled after this panel is built.
  urlCap_->setText(AddressText(QString::fromStdString(editXServices().HelpAddress)));
}

void IntroCon::ShowIntro(std::int64_t width, std::int64_t height) {
  Place(width, height);
  // Hiding the caption also leaves out the dark box, which SplashImage paints only while the
  // caption is visible.
  softSupCap_->hide();
  urlCap_->hide();
  ok_->hide();
  splImg_->setGeometry(Picleft, Pictop, Pic.width(), Pic.height());
  show();
  splImg_->update();
  timerCredit_->setPeriod(60);
  timerStart_->setMode(Timer::Multiple);
  // At 3 pixels every 60 ms the credits rise about 50 pixels a second.
  timerCredit_->setMode(Timer::Multiple);
}

void IntroCon::ShowAbout(std::int64_t width, std::int64_t height) {
  Place(width, height);
  softSupCap_->show();
  urlCap_->show();
  ok_->show();
  // The caption and the address stand inside the picture, at its corner's offsets.
  softSupCap_->move(SoftSupCap_Left, SoftSupCap_Top);
  urlCap_->move(URLCAP_Left, URLCAP_Top);
  // The button is a child of the panel, not of the picture like the two labels, so the picture's
  // corner has to be added.
  ok_->move(Picleft + QvmButOK_Left, Pictop + QvmButOK_Top);
  splImg_->setGeometry(Picleft, Pictop, Pic.width(), Pic.height());
  DblC = 0;
  // Lets the keys and the second press close the panel; HideMe clears it.
  AboutOn = true;
  show();
  // The keys typed come here first (the window gives them to the panel again
  // as it is activated, also when the About was chosen in another window).
  if (!HoldsKeys()) keysBefore_ = window()->focusWidget();
  setFocus(Qt::OtherFocusReason);
  splImg_->update();
  // Slower than on the splash: 3 pixels every 150 ms are about 20 a second, for reading at
  // leisure.
  timerCredit_->setPeriod(150);
  timerCredit_->setMode(Timer::Multiple);
}

// True also when the focus is on a child such as the OK button. ShowAbout relies on this when
// called again while open: it then keeps the widget remembered first instead of storing the panel
// itself.
bool IntroCon::HoldsKeys() const {
  const QWidget *focus = window()->focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void IntroCon::Hide() {
  // Asked before hiding, because Qt takes the focus away from a widget that is hidden.
  const bool hadKeys = HoldsKeys();
  hide();
  if (hadKeys) {
    // The remembered widget may have been deleted or hidden meanwhile; the parent then takes the
    // keys. If the focus had already left the panel, it stays where it is.
    QWidget *back = keysBefore_ && keysBefore_->isVisible() ? keysBefore_.data() : parentWidget();
    back->setFocus(Qt::OtherFocusReason);
  }
  keysBefore_ = nullptr;
}

void IntroCon::HideMe() {
  Hide();
  // Parks the panel small and outside the visible area; the next Place gives it its full geometry
  // again.
  move(-100, -1000);
  resize(10, 10);
  AboutOn = false;
  DblC = 0;
  // Stopped before the pictures go, since a further tick would build the credit strip again.
  timerCredit_->setMode(Timer::Off);
  ForgetPictures();
}

// ---------------------------------------------------------------- entry points

void Splach_Support::ShowSplash() {
  EditXWindow &w = EditX();
  // The size is that of the window's content area, so the veil covers this and the picture is
  // centred in it.
  w.IntroPanel().ShowIntro(w.content()->width(), w.content()->height());
}

void Splach_Support::ShowAbout() {
  EditXWindow &w = EditX();
  w.IntroPanel().ShowAbout(w.content()->width(), w.content()->height());
  // Chosen in another window (the librarian's Help menu), it stands over it.
  ShowInFront(&w);
}

} // namespace vez3::ui
