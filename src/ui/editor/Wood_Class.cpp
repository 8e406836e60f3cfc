/*
 * Paints the wood at the window's two sides and lets the right panel's bar switch the voice editor
 * between two vertical offsets. The offset is held in Declaration_Module::EditTop, shared by both
 * wood panels: LS_Changed sets it and has the parameter area arranged again, and ScaleMe returns
 * it to 0. Event_Resized decides from the panel's height whether the bar shows and records the
 * answer in EditResize, which the layout reads together with EditTop.
 */
#include "ui/editor/Wood_Class.h"

#include <QPainter>

#include "core/editor/MainLayout.h"
#include "core/editor/ViewLayout.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"

namespace vez3::ui {

namespace {
// Hides, re-arranges at the current view and shows the parameter area.
void Rearrange() {
  EditACon &area = EditX().EdP();
  area.hide();
  area.ArrangeMe(Zaz_2_Module::DispIndex);
  area.show();
}
} // namespace

Wood_Class::Wood_Class(QWidget *parent) : Canvas(parent), ls_(new LscrollClass(this)) {
  setFocusPolicy(Qt::NoFocus);
  resize(MainLayout::kWoodWidth, 740);
  ls_->Orient = 0;
  ls_->Max = 1;
  ls_->LargeChange = 10;
  ls_->Value = 0;
  ls_->setGeometry(3, MainLayout::kBarTop, 16, 400);
  ls_->hide();
  ls_->Changed = [this] { LS_Changed(); };
}

void Wood_Class::ScaleMe() {
  QWidget *c = EditX().content();
  MainLayout::Rect r = MainLayout::WoodRect(woodType, c->width(), c->height());
  setGeometry(r.left, r.top, r.width, r.height);
  if (Declaration_Module::EditTop == 0) return;
  // Cleared before SetPosition, so that if the bar reports a change, LS_Changed finds the offset
  // already 0 and returns without a second arrangement.
  Declaration_Module::EditTop = 0;
  // The bar that paged is the right panel's, whichever panel is placed first.
  EditX().WoodR().LS().SetPosition(0);
  if (EditX().EdP().isVisible()) Rearrange();
}

void Wood_Class::reDraw(bool erase) {
  if (erase) repaint(); else update();
}

void Wood_Class::LS_Changed() {
  int offset = ls_->Value < 1 ? 0 : MainLayout::LowerOffset(EditX().content()->height());
  if (offset == Declaration_Module::EditTop) return;
  Declaration_Module::EditTop = offset;
  Rearrange();
}

void Wood_Class::Event_Resized() {
  // The left panel leaves its bar hidden and must not overwrite the shared EditResize.
  if (woodType == 0) return;
  if (auto length = MainLayout::WoodBarLength(height())) {
    ls_->resize(ls_->width(), *length);
    ls_->show();
  } else {
    ls_->hide();
  }
  // isVisibleTo ignores whether this panel itself is on screen, so the flag is right even before
  // the window is shown.
  Declaration_Module::EditResize = ls_->isVisibleTo(this);
}

void Wood_Class::Event_Paint(QPainter &g, const QRegion &) {
  const QImage &wood = woodType == 0 ? _x_m_wood_L::m_wood_L() : _x_m_wood_R::m_wood_R();
  if (wood.isNull()) {
    g.fillRect(rect(), QColor(60, 38, 22));
    return;
  }
  DrawPicture(g, wood, 0, 0, width(), height(), 0, 0, 22, 740);
}

} // namespace vez3::ui
