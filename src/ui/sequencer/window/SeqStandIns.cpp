#include "ui/sequencer/window/SeqStandIns.h"

#include <QPainter>
#include <algorithm>

#include "core/model/Declaration_Module.h"
#include "core/params/ValueTexts.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace SeqStandIns {
std::function<void(const std::string &)> Trace;
}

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

SeqStandIn::SeqStandIn(QWidget *parent, QString name) : Canvas(parent), Name(std::move(name)) {}

void SeqStandIn::Note(const std::string &operation) const {
  if (SeqStandIns::Trace) SeqStandIns::Trace(Name.toStdString() + "." + operation);
}

void SeqStandIn::SetPosition(int step) {
  pLeft = std::max(0, step);
  Note("SetPosition(" + Args({step}) + ")");
}

void SeqStandIn::upDateLen(int last) {
  pLen = last;
  Note("upDateLen(" + Args({last}) + ")");
}

void SeqStandIn::PaintMe() {
  Note("PaintMe()");
  Invalidate();
}

void SeqStandIn::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(rect(), kFill);
  g.setPen(kFrame);
  g.drawRect(rect().adjusted(0, 0, -1, -1));
  g.setPen(kText);
  g.setFont(MakeFont(QStringLiteral("System"), 10));
  g.drawText(rect().adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Label());
}

// ------------------------------------------------------- rows and lanes ----

void SqS_CapTie_control::Set_TieValue(int step, int value, bool send) {
  Note("Set_TieValue(" + Args({step, value, send ? 1 : 0}) + ")");
  if ((value != 0 && value != 1) || step < 0 || step > 63) return;
  if (send && Declaration_Module::EVL_SEQ) Declaration_Module::EVL_SEQ->Send_Sequencer_Tie(Seq_Vez3_Module::Cur_NTK, step, value);
}

void SqS_CapTie_control::Make_Change_Tie(int step, int tie) {
  Note("Make_Change_Tie(" + Args({step, tie}) + ")");
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (step == 0 || !edit || edit->Size() != P3_program::kSize || step > edit->SequencerLen()) return;
  Set_TieValue(step, tie, true);
  hasChanged(step);
}

SqS_TrackCap_Control::SqS_TrackCap_Control(QWidget *parent, int index)
    : SeqStandIn(parent, QStringLiteral("STRC(%1)").arg(index)), Index(index) {}

void SqS_TrackCap_Control::set_Track_Type(int track) { Track_No = track; }

void SqS_TrackCap_Control::set_Caption(int step, bool redraw) {
  Note("set_Caption(" + Args({step, redraw ? 1 : 0}) + ")");
}

void SqS_Track_Control::set_Track_Type(int track) {
  Track_No = track;
  Note("set_Track_Type(" + Args({track}) + ")");
  Invalidate();
}

void SqS_Track_Control::Set_Step_Value(int step, int value, bool send) {
  Note("Set_Step_Value(" + Args({step, value, send ? 1 : 0}) + ")");
}

void SqS_Velocity_Control::Set_Vel_Value(int step, int value, bool send) {
  Note("Set_Vel_Value(" + Args({step, value, send ? 1 : 0}) + ")");
}

void SqS_CapVel_Control::set_VelCaption(int lane, int step, bool redraw) {
  Note("set_VelCaption(" + Args({lane, step, redraw ? 1 : 0}) + ")");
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
  if (Track_No >= 3 && Track_No <= 15) Caption = QString::fromStdString(Zaz_2_Module::SndValDes(77, destination));
  Invalidate();
}

void TrackTypeClass::JustSetValue() {
  Note("JustSetValue()");
  Invalidate();
}

bool TrackTypeClass::Event_MouseDown(int, int y) {
  bool fixed = Track_No <= 2 || Track_No == 16;
  if (fixed || (!IsContextualClick() && y <= 30 && Destination > 0)) Selected(*this);
  return false;
}

} // namespace vez3::ui
