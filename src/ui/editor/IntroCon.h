#pragma once
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QLabel;
class QPushButton;

namespace vez3::ui {

class IntroCon;

// The scrolling credits over the splash picture: each frame copies the part
// of the splash picture under the canvas and draws the credit lines moved up
// by CR pixels.
class CreditClass : public Canvas {
  Q_OBJECT
public:
  static constexpr int kLineX = 10, kLineStep = 16, kFirstBaseline = 25;

  CreditClass(IntroCon *panel, QWidget *parent);
  QImage CRPIC;       // the current frame
  std::int64_t CR = 0; // how far the lines have moved up, in pixels
  QStringList NSS;    // the credit lines

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  // The next frame, then a repaint.
  void FireImg();
  // Composes the next frame into CRPIC and moves the lines up by 3 pixels.
  void MakeCredit();
  // A frame holding only the splash picture's region at (left, top).
  void InitCredit(int left, int top);
  // "Special thanks to:", an empty line, twelve names, two empty lines.
  static QStringList GetCredits();

private:
  void CopyBackground(int left, int top);
  IntroCon *panel_;
};

// The splash and the About panel: a veil over the main window's content with
// the splash picture centred on it, the version and maker lines drawn into
// it and the scrolling credits. The splash ends itself after six ticks of
// TimerStart (the main window's edit-buffer request then starts); the About
// panel adds the support caption, the maker's address and "OK".
class IntroCon : public Canvas {
  Q_OBJECT
public:
  // Offsets from the splash picture's top-left corner (text: baseline).
  static constexpr int Version_Left = 10, Version_Top = 20;
  static constexpr int MakerLine_Left = 273, MakerLine_Top = 377;
  static constexpr int Credlab_Left = 372, Credlab_Top = 120;
  static constexpr int SoftSupCap_Left = 0, SoftSupCap_Top = 340;
  static constexpr int URLCAP_Left = 0, URLCAP_Top = 362;
  static constexpr int QvmButOK_Left = 420, QvmButOK_Top = 400;

  explicit IntroCon(QWidget *parent = nullptr);

  std::int64_t g3 = 0;  // TimerStart ticks since creation; never reset
  QImage Pic;           // the composed splash picture
  int Picleft = 0, Pictop = 0;
  bool AboutOn = false;
  int DblC = 0;         // presses since the last ShowAbout or HideMe
  // Starts the main window's edit-buffer request when the splash has ended.
  std::function<void()> SplashClosed;

  // ---- controls ----
  Canvas *SplImg() const { return splImg_; }
  QLabel *SoftSupCap() const { return softSupCap_; }
  QLabel *URLCAP() const { return urlCap_; }
  Timer &TimerClose() { return *timerClose_; }
  Timer &TimerCredit() { return *timerCredit_; }
  CreditClass *Credlab() const { return credlab_; }
  Timer &TimerStart() { return *timerStart_; }
  QPushButton *QvmButOK() const { return ok_; }

  // ---- handlers ----
  bool URLCAP_MouseDown();
  void TimerClose_Action();
  void TimerCredit_Action();
  void TimerStart_Action();
  void QvmButOK_Action() { HideMe(); }
  bool Event_MouseDown(int x, int y) override;
  // The About panel holds the main window's keyboard: Return, Enter and
  // Escape press "OK", as in a dialog; other keys go on to the window.
  bool Event_KeyDown(const QString &key) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  // The splash over a main window of width x height.
  void ShowIntro(std::int64_t width, std::int64_t height);
  // The About panel over a main window of width x height; it takes the
  // window's keyboard.
  void ShowAbout(std::int64_t width, std::int64_t height);
  // Hidden and parked; the credits stop and the pictures are let go. The
  // keyboard goes back to the control of the window that had it.
  void HideMe();
  // The line naming the maker, at its offsets in the picture.
  static void DrawMakerLine(QPainter &g);

private:
  void InitSplash();
  // The keyboard is with the panel or its button.
  bool HoldsKeys() const;
  // Hidden; the keyboard it held goes back where it was.
  void Hide();
  // The composed picture (a copy of the splash picture with the lines drawn
  // in) and the credit frame are let go while nothing shows them; the next
  // show makes them again.
  void ForgetPictures();
  void Place(std::int64_t width, std::int64_t height);
  Canvas *splImg_;
  QLabel *softSupCap_;
  QLabel *urlCap_;
  Timer *timerClose_;
  Timer *timerCredit_;
  CreditClass *credlab_;
  Timer *timerStart_;
  QPushButton *ok_;
  QPointer<QWidget> keysBefore_; // the control that had the keyboard before the About
};

// The main window's splash and About panel.
namespace Splach_Support {
void ShowSplash();
void ShowAbout();
} // namespace Splach_Support

} // namespace vez3::ui
