/*
 * Paints one category strip and passes mouse and drag events on to its host. Each paint event runs
 * DrawLab, which fills backG_ from the host's answers, and then copies that picture to the widget.
 * The box cannot notice changed data, so refreshMe must be called after one. With no host it
 * paints black with no caption or count, and its events go unreported.
 */
#include "ui/library/CatBox_Class.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/ListGestures.h"
#include "ui/controls/ProgramRows.h"
#include "ui/library/LibraryHosts.h"

namespace vez3::ui {

CatBox_Class::CatBox_Class(int index, QWidget *parent) : QWidget(parent), index_(index) {
  setAcceptDrops(true);
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  backG_ = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  backG_.fill(Qt::black);
}

void CatBox_Class::refreshMe() { update(); }

void CatBox_Class::DrawLab() {
  const int h = kHeight;
  QPainter g(&backG_);
  const bool current = host_ && host_->CatBox_getCurCat(*this) == index_;
  g.fillRect(0, 0, kNameWidth, h, current ? QColor(0, 120, 215) : QColor(Qt::black));
  g.setPen(current ? QColor(Qt::black) : QColor(44, 44, 44));
  g.setBrush(Qt::NoBrush);
  // A one-pixel outline extends one past the given size, hence the - 1 that keeps it inside the
  // name part.
  g.drawRect(0, 0, kNameWidth - 1, h - 1);
  g.fillRect(kNameWidth, 0, kWidth - kNameWidth, h, host_ ? host_->CatBox_getBackColor(*this) : QColor(Qt::black));
  const QFont font = MakeFont(QStringLiteral("System"), 12);
  g.setFont(font);
  g.setPen(textcolor);
  DrawText(g, host_ ? host_->CatBox_GetCaption(*this) : QString(), 6, 14);
  const QString count = host_ ? host_->CatBox_getNumOfItems(*this) : QString();
  const int w = TextWidth(font, count);
  g.setPen(Qt::white);
  // Centres the count in the 40 pixels on the right: a text 20 wide starts at 170 + (40 - 20) / 2
  // = 180.
  DrawText(g, count, kNameWidth + (kWidth - kNameWidth - w) / 2, 14);
}

void CatBox_Class::paintEvent(QPaintEvent *) {
  DrawLab();
  QPainter g(this);
  g.drawImage(0, 0, backG_);
}

void CatBox_Class::enterEvent(QEnterEvent *) {
  if (host_) host_->CatBox_MouseEnterCnt(*this);
  textcolor = QColor(255, 233, 210);
  // Only the name uses textcolor, so the count's area need not be repainted.
  update(0, 0, kNameWidth, kHeight);
}

void CatBox_Class::leaveEvent(QEvent *) {
  textcolor = Qt::white;
  update(0, 0, kNameWidth, kHeight);
  if (host_) host_->CatBox_Notify(*this, QString());
}

// A press in the name part makes two host calls: x = 100 reports the name and then the box, x =
// 180 the box alone.
void CatBox_Class::mousePressEvent(QMouseEvent *e) {
  e->accept();
  if (!host_) return;
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  if (ListGestures::IsMenuClick(e)) {
    if (x < kNameWidth) host_->CatBox_PopUp_Name(*this, x, y);
    host_->CatBox_PopUp_Num(*this, x, y);
  } else {
    if (x < kNameWidth) host_->CatBox_MouseDown_Name(*this);
    host_->CatBox_MouseDown_NUM(*this);
  }
}

void CatBox_Class::dragEnterEvent(QDragEnterEvent *e) {
  // Drags without our text are refused here, so Qt sends this box no drop for them.
  if (ObjectDrag::TextOf(e->mimeData()).isEmpty()) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  if (host_) host_->CatBox_Notify(*this, QStringLiteral("Drag to "));
}

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent *) {
  if (host_) host_->CatBox_Notify(*this, QString());
}

void CatBox_Class::dropEvent(QDropEvent *e) {
  const QString text = ObjectDrag::TextOf(e->mimeData());
  if (text.isEmpty()) return;
  e->acceptProposedAction();
  if (host_) host_->CatBox_DropObject(*this, text, static_cast<int>(e->dropAction()));
}

} // namespace vez3::ui
