#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

namespace vez3::ui {

class CatBoxHost;

// One library category in the librarian window: a 210 x 20 strip with the
// category's name (0-170) and its record count (170-210). It keeps no data:
// every draw asks its host, every click, hover and drop is reported to it.
// Its index is the number of the category it stands for.
class CatBox_Class : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 210, kHeight = 20, kNameWidth = 170;
  CatBox_Class(int index, QWidget *parent = nullptr);

  void setHost(CatBoxHost *host) { host_ = host; }
  int Index() const { return index_; }
  // The name's colour: white, or 255, 233, 210 while the mouse is over the box.
  QColor textcolor = Qt::white;
  // The off-screen picture every draw goes into.
  const QImage &BackG() const { return backG_; }

  // Repaints the whole box.
  void refreshMe();
  // Draws the box into BackG.
  void DrawLab();

protected:
  void paintEvent(QPaintEvent *e) override;
  void enterEvent(QEnterEvent *e) override;
  void leaveEvent(QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dragLeaveEvent(QDragLeaveEvent *e) override;
  void dropEvent(QDropEvent *e) override;

private:
  int index_;
  CatBoxHost *host_ = nullptr;
  QImage backG_;
};

} // namespace vez3::ui
