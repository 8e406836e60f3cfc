#pragma once
#include <QString>

#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// The program display that imitates the synthesizer's: over the display
// picture it shows the program number text, the name and the category. A
// click on it opens the rename dialog for the edit buffer.
class OLEDClass : public Canvas {
  Q_OBJECT
public:
  explicit OLEDClass(QWidget *parent = nullptr);

  QString CurSndT; // the program name, as drawn
  QString CurSndC; // the category
  float ScaleWN = 0;
  QString CurSndN; // the number text (bank slot label)

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  // Name (white space trimmed at both ends), category and number text.
  void setLCD(const QString &name, const QString &category, const QString &number);
  void setProg(const QString &text);
  void setCat(const QString &text);
  void setNum(const QString &text);
  // At a new factor: left 60, top 10, 240 x 62, each times the factor.
  void ScaleMe(float factor);
  void reDraw(bool erase);
  void reDrawRect(int left, int top, int width, int height, bool erase);
  void PaintLCD(QPainter &g);
};

} // namespace vez3::ui
