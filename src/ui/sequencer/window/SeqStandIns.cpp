/*
 * Draws a framed text row and builds the track headers of the sequencer's lanes on it. A header
 * takes its caption from its track number or, for tracks 3 to 15, from its destination, and a
 * qualifying press raises Selected, which the lane container answers by opening that track.
 */
#include "ui/sequencer/window/SeqStandIns.h"

#include <QPainter>
#include <algorithm>

#include "core/model/Declaration_Module.h"
#include "core/params/ValueTexts.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace {
const QColor kFill(28, 30, 34);
const QColor kFrame(60, 64, 72);
const QColor kText(120, 124, 132);

std::string Args(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}
} // namespace

void SeqStandIn::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(rect(), kFill);
  g.setPen(kFrame);
  // Drawn one pixel smaller because a 1-pixel outline reaches past the given width and height and
  // would be clipped.
  g.drawRect(rect().adjusted(0, 0, -1, -1));
  g.setPen(kText);
  g.setFont(MakeFont(QStringLiteral("System"), 10));
  g.drawText(rect().adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Label());
}

// -------------------------------------------------------- track headers ----

TrackTypeClass::TrackTypeClass(QWidget *parent, int index)
    : SeqStandIn(parent, QStringLiteral("TrkTyp(%1)").arg(index)), Index(index) {
  setToolTip(QStringLiteral("Right-click to select a new destination"));
}

void TrackTypeClass::set_Track_no(int track) {
  Track_No = track;
  switch (track) {
  case 0: Caption = QStringLiteral("Notes"); break;
  case 1: Caption = QStringLiteral("Duration"); break;
  case 2: Caption = QStringLiteral("Ratchet"); break;
  case 16: Caption = QStringLiteral("Velocity"); break;
  default: break;
  }
  Invalidate();
}

void TrackTypeClass::setTrackCaption(int destination) {
  Destination = destination;
  Note("setTrackCaption(" + Args({destination}) + ")");
  // Fixed tracks keep their names, since update_Track calls this for rows 0 to 2 as well.
  if (Track_No >= 3 && Track_No <= 15) Caption = QString::fromStdString(Zaz_2_Module::SndValDes(77, destination));
  Invalidate();
}

void TrackTypeClass::JustSetValue() {
  Note("JustSetValue()");
  Invalidate();
}

bool TrackTypeClass::Event_MouseDown(int, int y) {
  // Fixed headers respond over their whole height and to either kind of click. For the others, the
  // limit of 30 matters once the header is stretched beside its open lane.
  bool fixed = Track_No <= 2 || Track_No == 16;
  if (fixed || (!IsContextualClick() && y <= 30 && Destination > 0)) Selected(*this);
  return false;
}

} // namespace vez3::ui
