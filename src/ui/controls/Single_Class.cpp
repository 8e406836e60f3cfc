/*
 * Passes mouse and paint events to one parameter control and keeps it in step with the catalogue's
 * object of the same parameter. After an input the control acts first, then Mirror copies the
 * catalogue value back, and Changed is raised last, so the holder sees the settled value. Until
 * InitializeMe has made the control, events and value calls do nothing.
 */
#include "ui/controls/Single_Class.h"

#include <algorithm>
#include <limits>

#include "core/model/Declaration_Module.h"

namespace vez3 {

namespace {
// Limits instead of cutting off high bits: 3000000000 becomes 2147483647, where a plain cast would
// give -1294967296.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

Single_Class::Single_Class(QWidget *parent) : Canvas(parent) {}
Single_Class::~Single_Class() = default;

void Single_Class::InitializeMe(std::int64_t index, std::int64_t group, const QString &caption, std::int64_t left,
                                std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t min,
                                std::int64_t max, std::int64_t type, std::int64_t param, std::int64_t nrpn) {
  XarV = std::make_unique<ui::QvmVirCont>();
  XarV->InitializeMe(ToInt(index), ToInt(group), caption.toStdString(), ToInt(left), ToInt(top), ToInt(width),
                     ToInt(height), ToInt(min), ToInt(max), ToInt(type), ToInt(param), ToInt(nrpn));
}

void Single_Class::Par_SetValue(std::int64_t, std::int64_t value, bool send) {
  if (!XarV) return;
  XarV->setValue(ToInt(value), send);
  reDraw(false);
}

void Single_Class::JustSetValue() {
  if (!XarV) return;
  const auto &edit = Declaration_Module::EVL_EDIT;
  // The index must lie inside the edit buffer before its byte is read; otherwise the shown value
  // stays as it is.
  if (!edit || XarV->xIndex < 0 || static_cast<std::size_t>(XarV->xIndex) >= edit->Size()) return;
  XarV->setValue(edit->Byte(XarV->xIndex), false);
  reDraw(false);
}

void Single_Class::reDraw(bool) { Invalidate(); }

// Needs XarV to exist; the event handlers check that before they call this or Mirror.
int Single_Class::CatalogueValue() const {
  const VirContLogic *cat = Zaz_2_Module::ParObj(XarV->xIndex);
  return cat ? cat->xValue : XarV->xValue;
}

void Single_Class::Mirror() {
  // Passes false for send, so copying the value back does not transmit it a second time.
  if (const VirContLogic *cat = Zaz_2_Module::ParObj(XarV->xIndex)) Par_SetValue(0, cat->xValue, false);
}

void Single_Class::Event_Paint(QPainter &g, const QRegion &) {
  if (XarV) XarV->GetImage(g);
}

bool Single_Class::Event_MouseDown(int x, int y) {
  if (!XarV) return false;
  // The control expects positions relative to its own corner: with Left 5, a press at x 12 arrives
  // as 7.
  const bool keep = XarV->MouseDown(x - XarV->Left, y - XarV->Top);
  Mirror();
  Changed();
  return keep;
}

void Single_Class::Event_MouseDrag(int x, int y) {
  if (!XarV) return;
  const int before = CatalogueValue();
  XarV->MouseDrag(x - XarV->Left, y - XarV->Top);
  // Drag events come in quickly, so the holder is told only of those that changed the value.
  if (CatalogueValue() == before) return;
  Mirror();
  Changed();
}

void Single_Class::Event_MouseUp(int x, int y) {
  if (!XarV) return;
  XarV->MouseUp(x - XarV->Left, y - XarV->Top);
  Mirror();
  Changed();
}

bool Single_Class::Event_MouseWheel(int, int, int, int dy) {
  if (!XarV) return false;
  const bool used = XarV->MouseWheel(dy);
  Mirror();
  if (used) Changed();
  return used;
}

} // namespace vez3
