/*
 * Paints the sequencer panel's background and the band in it whose contents depend on the mode
 * control. MakeSEQ fills the whole area, so it has to run before ParamS_SetValueS_Seq, which
 * repaints only its own band. Both take their positions from the parameter controls, and a missing
 * mode control costs the first its label and makes the second return an empty rectangle.
 */
#include "ui/editor/panels/SeqGroupPanel.h"

#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui::SeqGroupPanel {

namespace {

const QColor kBack(20, 22, 24);

QFont LabelFont() { return MakeFont(QStringLiteral("System"), 11); }

// A label that ends `gap` pixels left of the control, on its Top + 12.
void LabelLeftOf(QPainter &g, const QString &text, const QvmVirCont &control, int gap) {
  const QFont font = LabelFont();
  g.setFont(font);
  g.setPen(Qt::white);
  // With Left 200, a text 60 wide and a gap of 10 the text starts at 130 and ends at 190.
  DrawText(g, text, control.Left - TextWidth(font, text) - gap, control.Top + 12);
}

} // namespace

void MakeSEQ(QPainter &g, int width, int height) {
  g.fillRect(0, 0, std::max(width, 0), std::max(height, 0), kBack);
  if (const QvmVirCont *mode = ParCont(kSeqMode))
    LabelLeftOf(g, QStringLiteral("SEQ MODE"), *mode, 10);
}

QRect ParamS_SetValueS_Seq(const PanelFace &panel) {
  QvmVirCont *length = ParCont(kSeqLength);
  const QvmVirCont *mode = ParCont(kSeqMode);
  if (!panel.bgh || !length || !mode) return {};
  QPainter &g = *panel.bgh;
  // A length control at Top 100 gives a band from 98 to 133. Its position comes from the length
  // control in both modes, even while that control is hidden.
  const QRect band(0, length->Top - 2, std::max(panel.Width, 0), kBandHeight);
  g.fillRect(band, kBack);

  if (mode->xValue == 0) { // scene mode
    length->Visible = false;
    // The four switches first, then their letters above them.
    for (int i = 0; i < 4; ++i)
      if (QvmVirCont *scene = ParCont(kSceneA + i)) scene->setVisible(true, g);
    // The switches were given the same painter, so font and pen are set after them instead of
    // before.
    g.setFont(LabelFont());
    g.setPen(Qt::white);
    for (int i = 0; i < 4; ++i)
      if (const QvmVirCont *scene = ParCont(kSceneA + i))
        DrawText(g, QString(QChar('A' + i)), scene->Left + 8, scene->Top - 2);
  } else { // extended mode
    for (int i = 0; i < 4; ++i)
      if (QvmVirCont *scene = ParCont(kSceneA + i)) scene->Visible = false;
    length->setVisible(true, g);
    LabelLeftOf(g, QStringLiteral("SEQ LENGTH"), *length, 6);
  }
  // The picture is complete before the area is invalidated, so the repaint finds the new band.
  if (panel.reDrawRect) panel.reDrawRect(band.x(), band.y(), band.width(), band.height(), false);
  return band;
}

} // namespace vez3::ui::SeqGroupPanel
