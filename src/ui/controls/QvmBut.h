#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The face of a skinned button, W x H: a new picture lightened by 15, the left
// piece at the left edge and the right piece covering the last 10 pixels; the
// whole face 30 darker while pressed. Null when a piece is missing, so that
// nothing reaches the canvas.
QImage SkinnedFace(int w, int h, const QImage &left, const QImage &right, bool down);

// The application's push button. It paints itself in one of its looks
// (Style), shows a pressed look while the mouse button is held on it and, on
// release, hands its command code to the command dispatcher or raises Changed
// (code 9999). With menu items it opens them as a pop-up menu under itself
// instead. Value is an on/off state that only the owner sets.
class QvmBut : public Canvas {
  Q_OBJECT
public:
  static constexpr std::int64_t kRaiseChanged = 9999;
  // Looks.
  static constexpr std::int64_t kBevelled = 0;
  static constexpr std::int64_t kPicture = 9;
  static constexpr std::int64_t kFlatTab = 77;
  static constexpr std::int64_t kSkinned15 = 201;
  static constexpr std::int64_t kSkinned18 = 202;

  explicit QvmBut(QWidget *parent = nullptr);

  std::int64_t CommandFlag = 0;
  QImage BackG;
  QColor UpFrame{0, 0, 0};
  QColor DnFrame{0, 0, 0};
  QColor BackColor{0, 0, 0};
  QColor BackColorDn{0, 0, 0};
  QColor BackColorOn{0, 0, 0};
  QColor ForeColor{0, 0, 0};
  QColor ForeColorOn{0, 0, 0};
  std::int64_t Style = 0;
  std::int64_t FontSize = 0;
  std::int64_t topOffset = 0;
  std::int64_t Justific = 0;
  bool Value = false;
  QString Caption;
  bool Down = false;
  std::vector<QString> Menu_Item{QString()};
  std::int64_t MenuItemsCount = 0;
  std::vector<bool> Menu_Check{false};
  std::int64_t tag = 0;
  std::int64_t leftOffset = 0;
  // The button's index in its control array; -1 outside an array.
  std::int64_t Index = -1;

  EventHook<void()> OpenMe;
  EventHook<void()> Changed;
  EventHook<void()> MenuStatus;
  EventHook<void(int)> PopMenu;
  EventHook<bool()> Pop_Right;
  // The wheel over the button, passed on unchanged (x, y, dx, dy); true consumes it.
  EventHook<bool(int, int, int, int)> MouseWheel;

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

  virtual void SetCaption(const QString &text);
  virtual void SetValue(bool on, const QColor &backOn, const QColor &foreOn);
  virtual void setBounds(int left, int top, int width, int height);
  virtual void SetMe(const QString &caption, std::int64_t command, std::int64_t style);
  virtual void Clicked();
  virtual void AddMenuItem(const QString &text, bool mark, bool flag);
  virtual void reDraw(bool erase);

  void PaintMe(QPainter &g);
  void SetJustific(std::int64_t justific, std::int64_t fontSize, std::int64_t leftOff, std::int64_t topOff);
  void PopUp_Menu(int x, int y);
};

} // namespace vez3
