#pragma once
#include <QImage>
#include <functional>

#include "core/keyboard/GrandPianoKeys.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The drawn piano keyboard: keys painted from key pictures into an
// off-screen picture that follows the control's size, presses and glissando
// drags turned into keys, Key_ON / Key_OFF raised to the owner.
class GrandPiano_Class : public Canvas {
  Q_OBJECT
public:
  explicit GrandPiano_Class(QWidget *parent = nullptr);

  std::function<void(int key)> Key_ON;
  std::function<void(int key)> Key_OFF;

  GrandPianoKeys::Gesture &Keys() { return g_; }
  bool &DragMe() { return g_.DragMe; }
  bool KON(int key) const { return key >= 0 && key < GrandPianoKeys::kKeys && g_.KON[key]; }

  void Event_Open() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  void PaintKeyDN(int key, bool refresh) { g_.PaintKeyDN(key, refresh); }
  void PaintKeyUP(int key, bool refresh) { g_.PaintKeyUP(key, refresh); }
  int PianoZone(int x, int y) const { return GrandPianoKeys::PianoZone(x, y); }
  void InitializeMe();
  void PaintKeyALL();
  void reDraw(bool erase);
  void reDrawRect(int x, int y, int width, int height, bool erase);

  const QImage &BUFF() const { return buff_; }

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void DrawKey(int key, bool down, bool refresh);
  GrandPianoKeys::Gesture g_;
  QImage Key_DN[13];
  QImage Key_UP[13];
  QImage buff_;
};

// The key pictures key_Cu ... key_Bd (white, by semitone) and key_Su / key_Sd
// (the black keys' pair); a white key is clear where a black neighbour lies.
QImage KeyPicture(int kind, bool down);

} // namespace vez3
