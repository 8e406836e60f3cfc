/*
 * Draws section backgrounds from a PanelFace, a small description that frees the drawing code from
 * the panel class. Make_Back layers skin, indicators, envelope frame, title and outline in that
 * order, each over the one before. FaceOf builds the description from a live panel, and
 * InstallPanelPainters registers these routines as the panels' painters.
 */
#include "ui/editor/panels/PanelBackgrounds.h"

#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EnvIndicators.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/editor/panels/SeqGroupPanel.h"
#include "ui/editor/panels/SectionIndicators.h"

namespace vez3::ui::PanelBackgrounds {

namespace {
const QColor kTitle(211, 211, 211);
const QColor kFrame(31, 31, 31);
} // namespace

void Make_Back(const PanelFace &panel, const QString &title) {
  if (!panel.bgh) return;
  QPainter &g = *panel.bgh;
  const QImage &back = _x_ParGBack::ParGBack();
  if (!back.isNull()) DrawPicture(g, back, 0, 0);

  SectionIndicators::ForGroup(g, panel.GroupType);
  // A true result also marks the group as an envelope, the only kind that gets the graph frame.
  if (EnvIndicators::ForGroup(g, panel.GroupType)) {
    const QImage &frame = _x_EnvNew::EnvNew();
    if (!frame.isNull())
      DrawPicture(g, frame, kEnvelopeFrameLeft, kEnvelopeFrameTop, kEnvelopeFrameWidth,
                  kEnvelopeFrameHeight, 0, 0, kEnvelopeFrameWidth, kEnvelopeFrameHeight);
  }

  DrawTitle(panel, title);
  DrawFrame(panel);
}

void DrawTitle(const PanelFace &panel, const QString &title) {
  if (!panel.bgh) return;
  QPainter &g = *panel.bgh;
  const QFont font = MakeFont(QStringLiteral("System"), 13, true);
  g.setFont(font);
  g.setPen(kTitle);
  const int w = TextWidth(font, title);
  // A title 100 pixels wide on a 468-pixel panel starts at 184, but with capofs set at 100, which
  // keeps it left of the envelope frame at 242.
  const int centring = panel.capofs == 0 ? panel.Width : 300;
  // A title wider than its centring width starts left of the panel and is cut.
  DrawText(g, title, static_cast<int>((centring - w) / 2.0), 16);
}

void DrawFrame(const PanelFace &panel) {
  // A smaller panel would give the outline a negative size.
  if (!panel.bgh || panel.Width < 2 || panel.Height < 2) return;
  QPainter &g = *panel.bgh;
  g.setPen(kFrame);
  g.setBrush(Qt::NoBrush);
  // The outline of (0, 0, W - 1, H - 1) covers W - 1 by H - 1 pixels.
  g.drawRect(0, 0, panel.Width - 2, panel.Height - 2);
}

PanelFace FaceOf(Group_Class &panel) {
  PanelFace face;
  face.bgh = &panel.bgh();
  face.GroupType = static_cast<int>(panel.GroupType);
  face.Width = panel.width();
  face.Height = panel.height();
  face.capofs = static_cast<int>(panel.capofs);
  // The panel is captured by reference, so a face must not outlive its panel.
  face.reDrawRect = [&panel](int x, int y, int w, int h, bool erase) {
    panel.reDrawRect(x, y, w, h, erase);
  };
  return face;
}

void InstallPanelPainters() {
  // Par_SetValue_FX2_type is left as it is.
  auto &p = groupPanelPainters();
  p.Make_Back = [](Group_Class &panel, const std::string &title) {
    Make_Back(FaceOf(panel), QString::fromStdString(title));
  };
  p.MakeSEQ = [](Group_Class &panel, QPainter &g) {
    SeqGroupPanel::MakeSEQ(g, panel.width(), panel.height());
  };
  p.ParamS_SetValueS_Seq = [](Group_Class &panel) {
    SeqGroupPanel::ParamS_SetValueS_Seq(FaceOf(panel));
  };
}

} // namespace vez3::ui::PanelBackgrounds
