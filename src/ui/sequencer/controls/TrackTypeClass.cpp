/*
 * Draws a track row's header and handles clicks on it, using the widget's height to choose between
 * the open and the one-line layout. For a parameter track, the destination selects a parameter,
 * and a working copy of that parameter's control is built, drawn and fed with mouse events in its
 * own coordinates. The live parameter holds the value; the copy is refreshed from it after each
 * press or changing drag. The track number has to be set before the destination, because the
 * destination is ignored for fixed tracks.
 */
#include "ui/sequencer/controls/TrackTypeClass.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/params/ValueTexts.h"
#include "core/params/VirContLogic.h"
#include "core/sequencer/controls/TrackHeader.h"
#include "platform/toolkit/Graphics.h"
#include "ui/sequencer/controls/SeqStepRow.h"

namespace vez3::ui {

namespace {
// A missing parameter reads as 0, so callers need no null test.
int LiveValue(int offset) {
  const VirContLogic *p = Zaz_2_Module::ParObj(offset);
  return p ? p->xValue : 0;
}
void Centred(QPainter &p, int width, int size, int baseline, const QString &text) {
  const QFont font = MakeFont(QStringLiteral("Arial"), size);
  p.setFont(font);
  p.drawText((width - QFontMetrics(font).horizontalAdvance(text)) / 2, baseline, text);
}
} // namespace

TrackTypeClass::TrackTypeClass(QWidget *parent, int index) : Canvas(parent), Index(index) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (index <= 15) setToolTip(QStringLiteral("Right-click to select a new destination"));
}

void TrackTypeClass::set_Track_no(int track) {
  Track_No = track;
  switch (track) {
  case 0: Cap = QStringLiteral("Notes"); break;
  case 1: Cap = QStringLiteral("Duration"); break;
  case 2: Cap = QStringLiteral("Ratchet"); break;
  case 16: Cap = QStringLiteral("Velocity"); break;
  // Parameter tracks keep their caption here; it comes from setTrackCaption once a destination is
  // known.
  default: break;
  }
}

void TrackTypeClass::setTrackCaption(int destination) {
  if (SeqControls::TraceLog) SeqControls::Trace("TrkTyp(" + std::to_string(Index) + ").setTrackCaption(" + std::to_string(destination) + ")");
  if (Track_No < 3 || Track_No > 15) return;
  Destination = destination;
  Cap = QString::fromStdString(Zaz_2_Module::SndValDes(77, destination));
  InitializeVir();
  reDraw(false);
}

void TrackTypeClass::InitializeVir() {
  parIndex = TrackHeader::DestinationParameter(Destination);
  const VirContLogic *source = parIndex >= 0 ? Zaz_2_Module::ParObj(parIndex) : nullptr;
  // An earlier XarV is kept when the destination has no parameter, so parIndex, not the pointer
  // alone, tells whether the control may be used.
  if (!source) {
    parIndex = -1;
    return;
  }
  XarV = std::make_unique<QvmVirCont>();
  // Centres the 60-pixel control: a header 100 wide puts its left edge at 20. This is worked out
  // once, so a later width change moves it only when the control is built again.
  XarV->InitializeVir(*source, 17, (width() - 60) / 2, 50, 60, 73);
  XarV->setCaption(std::string());
  JustSetValue();
}

void TrackTypeClass::JustSetValue() {
  if (parIndex < 0 || !XarV) return;
  XarV->setValue(LiveValue(parIndex), false);
  reDraw(false);
}

void TrackTypeClass::Par_SetValue(int, int value, bool send) {
  if (!XarV) return;
  XarV->setValue(value, send);
  reDraw(false);
}

void TrackTypeClass::reDraw(bool) { update(); }

void TrackTypeClass::init_BUFF() {
  // A widget with an empty side still gets an image of at least 1 by 1, since a QPainter cannot
  // open on a null image.
  if (BUFF.size() != size()) BUFF = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter p(&BUFF);
  PaintBUFF(p);
}

void TrackTypeClass::PaintBUFF(QPainter &g) {
  const int W = width(), H = height();
  g.fillRect(0, 0, W, H, H < 20 ? QColor(0, 0, 0) : QColor(20, 22, 24));
  g.setPen(QColor(128, 128, 128));
  g.drawRect(0, 0, W - 1, H - 1);
  g.setPen(Qt::white);
  g.setFont(MakeFont(QStringLiteral("Arial"), 11));
  const bool copy = parIndex >= 0 && XarV && !Fixed();
  // Height alone decides the layout: from 21 pixels up the caption is centred and stacked, below
  // that it shares one line with the row number.
  if (H >= 21) {
    if (Fixed()) {
      Centred(g, W, 12, 15, Cap);
    } else {
      Centred(g, W, 11, 15, QStringLiteral("Track %1").arg(Track_No + 1));
      Centred(g, W, 12, 33, Cap);
      if (copy) XarV->GetImage(g);
    }
    return;
  }
  if (!Fixed()) g.drawText(3, 13, QStringLiteral("%1. ").arg(Index + 1));
  g.drawText(18, 13, Cap);
  if (copy) XarV->GetImage(g);
}

void TrackTypeClass::Event_Paint(QPainter &g, const QRegion &) {
  init_BUFF();
  g.drawImage(QPoint(0, 0), BUFF);
}

bool TrackTypeClass::event(QEvent *e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
    ctrlPress_ = (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier) != 0;
  return Canvas::event(e);
}

bool TrackTypeClass::Event_MouseDown(int x, int y) {
  if (Fixed()) {
    Selected(*this);
    return true;
  }
  // Below the caption the press belongs to the control. Its corner is subtracted first: with the
  // corner at (20, 50), a press at (50, 90) becomes (30, 40).
  if (y > 30) {
    if (parIndex < 0 || !XarV) return false;
    const bool taken = XarV->MouseDown(x - XarV->Left, y - XarV->Top);
    Par_SetValue(0, LiveValue(parIndex), false);
    return taken;
  }
  if (IsContextualClick() || ctrlPress_) {
    // The destination parameter's own value menu writes and sends the choice.
    if (VirContLogic *dest = Zaz_2_Module::ParObj(358 + Track_No)) {
      // The parameter has had no press of its own, so its pressed state is set by hand before the
      // release that opens its menu. Track 3 uses offset 361, track 15 offset 373.
      dest->DownOn = true;
      dest->MouseUp(x, 0);
    }
    Call(midiServices().EditorsListMenu, std::string("Receive"));
    return true;
  }
  // A track with destination 0 does not open on a plain click.
  if (Destination > 0) Selected(*this);
  return false;
}

void TrackTypeClass::Event_MouseDrag(int x, int y) {
  if (parIndex < 0 || !XarV) return;
  const int old = LiveValue(parIndex);
  XarV->MouseDrag(x - XarV->Left, y - XarV->Top);
  const int now = LiveValue(parIndex);
  // Compared with the value before the move, so drag events that change nothing cause no redraw.
  if (now != old) Par_SetValue(0, now, false);
}

} // namespace vez3::ui
