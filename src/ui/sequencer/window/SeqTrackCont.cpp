/*
 * Stacks the velocity lane, sixteen caption rows and their headers in one column, with one track
 * opened at full height at a time. The tracks other than velocity share a single large value lane:
 * ArrangeTracks moves it to the chosen row, sets its track type and shifts the rows below.
 * Velocity has a lane of its own, and whichever large lane is not in use is parked at kOut. Open
 * sets the left edges and track numbers once, before the first arrangement and sizing.
 */
#include "ui/sequencer/window/SeqTrackCont.h"

#include <QPainter>
#include <algorithm>

#include "core/model/Declaration_Module.h"

namespace vez3::ui {

namespace {
const QColor kBack(20, 22, 24);
}

SeqTrackCont::SeqTrackCont(QWidget *parent) : Canvas(parent) {
  resize(764, 1003);
  setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 16; ++i) {
    strc_[static_cast<std::size_t>(i)] = new SqS_TrackCap_Control(this, i);
    strc_[static_cast<std::size_t>(i)]->setGeometry(243 + i, 174 + 28 * i, 100, 18);
  }
  strk_ = new SqS_Track_Control(this);
  strk_->setGeometry(499, 163, 100, 160);
  for (int i = 0; i < 17; ++i) {
    auto *header = new TrackTypeClass(this, i);
    header->setGeometry(i == 16 ? 8 : i, i == 16 ? 14 : 163 + 23 * i, 116, 18);
    header->Selected = [this](TrackTypeClass &sender) { TrkTyp_Selected(sender); };
    trkTyp_[static_cast<std::size_t>(i)] = header;
  }
  vel_ = new SqS_Velocity_Control(this);
  vel_->setGeometry(136, 0, 736, 127);
  capV_ = new SqS_CapVel_Control(this);
  capV_->setGeometry(142, 131, 736, 18);
}

void SeqTrackCont::Open() {
  if (opened_) return;
  opened_ = true;
  strk_->move(kLaneLeft, strk_->y());
  vel_->move(kLaneLeft, vel_->y());
  capV_->move(kLaneLeft, capV_->y());
  for (int row = 0; row < 16; ++row) {
    TrkTyp(row).set_Track_no(row);
    TrkTyp(row).move(2, TrkTyp(row).y());
    STRC(row).move(kLaneLeft, STRC(row).y());
    STRC(row).set_Track_Type(row);
  }
  TrkTyp(16).move(2, TrkTyp(16).y());
  TrkTyp(16).set_Track_no(16);
  ArrangeTracks(16);
  update_Track_Controls();
  ResizeMe();
}

void SeqTrackCont::TrkTyp_Selected(TrackTypeClass &sender) { ArrangeTracks(sender.Index); }

void SeqTrackCont::ResizeMe() {
  // The left edge of strk_ decides one width for the lanes and caption rows, with 20 pixels kept
  // free on the right.
  int w = std::max(0, width() - (strk_->x() + 20));
  strk_->resize(w, strk_->height());
  for (auto *row : strc_) row->resize(w, row->height());
  capV_->resize(w, capV_->height());
  vel_->resize(w, vel_->height());
}

void SeqTrackCont::ArrangeTracks(int k) {
  const int H = strk_->height(), V = vel_->height();
  CurTR = k;
  int y = 0;
  TrkTyp(16).move(TrkTyp(16).x(), 0);
  capV_->move(capV_->x(), 0);
  if (k == 16) {
    strk_->move(strk_->x(), kOut);
    vel_->move(vel_->x(), 0);
    TrkTyp(16).resize(TrkTyp(16).width(), V + 19);
    y = V;
    capV_->move(capV_->x(), y);
  } else {
    vel_->move(vel_->x(), kOut);
    TrkTyp(16).resize(TrkTyp(16).width(), 18);
  }
  y += kPitch;
  // With H = 160 and k = 1, row 0 sits at kPitch, the large lane at 2 * kPitch, caption row 1 at 2
  // * kPitch + 161 and row 2 at 3 * kPitch + 161. The open header is 179 high, which spans the
  // lane, the 1-pixel gap and an 18-pixel caption row.
  for (int row = 0; row < 16; ++row) {
    TrackTypeClass &header = TrkTyp(row);
    if (row == k) {
      strk_->move(strk_->x(), y);
      y += H + 1;
      header.move(header.x(), strk_->y());
      header.resize(header.width(), H + 19);
      header.JustSetValue();
    } else {
      header.move(header.x(), y);
      header.resize(header.width(), 18);
    }
    STRC(row).move(STRC(row).x(), y);
    y += kPitch;
  }
  strk_->set_Track_Type(k);
}

void SeqTrackCont::PositionHasChanged(int position) {
  // The parked lane is scrolled too, so it is at the right step when it is opened.
  vel_->SetPosition(position);
  capV_->SetPosition(position);
  strk_->SetPosition(position);
  for (auto *row : strc_) row->SetPosition(position);
}

void SeqTrackCont::update_Track_Controls() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  for (int row = 3; row <= 15; ++row) {
    // Destinations for rows 3 to 15 are read from bytes 361 to 373; without a program of the full
    // size they count as 0.
    int d = edit && edit->Size() == P3_program::kSize ? edit->Byte(358 + row) : 0;
    TrkTyp(row).setTrackCaption(d);
  }
  strk_->PaintMe();
}

void SeqTrackCont::update_Track_Caps() {
  for (auto *row : strc_) row->PaintMe();
}

void SeqTrackCont::update_Lane_Rows() {
  for (int row = 0; row < 3; ++row) STRC(row).PaintMe();
  strk_->PaintMe();
}

void SeqTrackCont::update_Track(int row) {
  if (row < 0 || row > 15) return;
  STRC(row).PaintMe();
  const auto &edit = Declaration_Module::EVL_EDIT;
  TrkTyp(row).setTrackCaption(edit && edit->Size() == P3_program::kSize ? edit->Byte(358 + row) : 0);
  // An update to a track also opens it, in place of the one shown before.
  ArrangeTracks(row);
}

void SeqTrackCont::Event_Paint(QPainter &g, const QRegion &) { g.fillRect(0, 0, width(), height(), kBack); }

} // namespace vez3::ui
