#include "ui/editor/P3_FunctionsModule.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "core/editor/ContentViews.h"
#include "core/editor/MainLayout.h"
#include "core/midi/Call.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/ReceiveDumps.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/GlbWarning.h"
#include "ui/editor/panels/Group_Class.h"

namespace vez3::ui::P3_FunctionsModule {

int Display_Type = 0;
bool GlbNoShow = false;

namespace {

using ContentViews::Step;

MainLayout::Rect Content() {
  EditXWindow &w = EditX();
  QWidget *c = w.content();
  return MainLayout::ContentRect(c->width(), c->height(), w.WoodL().width(), w.WoodR().width());
}

void SetBar(QScrollBar &bar, bool shown, const MainLayout::Rect &r, int range, int page) {
  const QSignalBlocker quiet(&bar); // the caller places the panel by the new value
  if (!shown) {
    bar.hide();
    bar.setValue(0);
    return;
  }
  bar.setGeometry(r.left, r.top, r.width, r.height);
  bar.setRange(0, range);
  bar.setPageStep(std::max(1, page));
  bar.setSingleStep(20);
  bar.show();
}

// A content panel is placed through its own setBounds, so the panels that
// follow their height (the breeding panels' lists and exclusion grid) are
// laid out again at every placing. A panel whose view needs more room than
// the content area is laid out at its least size and scrolled by the bars.
void PlaceOnContent(QWidget &panel) {
  EditXWindow &w = EditX();
  auto *p = qobject_cast<ContentPanel *>(&panel);
  const QSize least = p ? p->LeastSize() : QSize();
  const int bar = w.ContentScrollX().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const MainLayout::Scrolling s = MainLayout::Scroll(Content(), least.width(), least.height(), bar);
  SetBar(w.ContentScrollX(), s.barX, s.barXRect, s.rangeX, s.view.width);
  SetBar(w.ContentScrollY(), s.barY, s.barYRect, s.rangeY, s.view.height);
  const int left = s.view.left - w.ContentScrollX().value();
  const int top = s.view.top - w.ContentScrollY().value();
  if (p) p->setBounds(left, top, s.width, s.height);
  else SetBounds(panel, left, top, s.width, s.height);
}

// The panel of the view shown, or null.
// The view's panel on show; the views made after the first paint count only
// once they are made.
QWidget *ShownPanel() {
  EditXWindow &w = EditX();
  QWidget *panels[] = {&w.EdP(), w.BankPanelMade() ? &w.PRBK() : nullptr, w.GeneticsMade() ? &w.SndMut() : nullptr,
                       w.MorpherMade() ? &w.Morpher() : nullptr, w.GlobalsMade() ? &w.GlbC() : nullptr};
  for (QWidget *p : panels)
    if (p && p->isVisible()) return p;
  return nullptr;
}

void PlaceStrip() {
  EditXWindow &w = EditX();
  QWidget *c = w.content();
  MainLayout::Rect r = MainLayout::StripRect(c->width(), c->height(), w.WoodL().width(), w.WoodR().width());
  w.DSPL().setBounds(r.left, r.top, r.width, r.height);
}

void hideVoice() {
  EditACon &area = EditX().EdP();
  area.hide();
  for (int i = 1; i <= 16; ++i) {
    Group_Class *g = area.ParGroupA(i);
    g->HideMe();
    g->setPosition(ContentViews::kHiddenGroupLeft, g->mTop);
  }
  SetBounds(area, area.x(), ContentViews::kHiddenTop, area.width(), area.height());
}

void hideBank() {
  if (!EditX().BankPanelMade()) return; // it is made hidden
  PRBK_cont &bank = EditX().PRBK();
  bank.hide();
  bank.Visible = false;
  bank.setTop(ContentViews::kHiddenTop);
}

void hideGeneratorPanel(GeneratorPanel &panel) {
  if (panel.Pref_Loaded) panel.SaveSettings();
  panel.hide();
  panel.setTop(ContentViews::kHiddenTop);
}

void hideGlobal() {
  if (!EditX().GlobalsMade()) return; // never made, never shown
  Glob_Con &glob = EditX().GlbC();
  bool wasVisible = glob.isVisible();
  glob.hide();
  glob.setTop(ContentViews::kHiddenGlobalTop);
  if (GlbNoShow || !wasVisible) return;
  if (ShowGlbWarning()) GlbNoShow = true;
}

void ShowVoice() {
  PlaceStrip();
  EditACon &area = EditX().EdP();
  PlaceOnContent(area);
  area.show();
}

void showBank() {
  PRBK_cont &bank = EditX().PRBK();
  PlaceOnContent(bank);
  bank.Visible = true;
  bank.show();
}

// The settings file is read at the panel's first showing only: later showings
// keep what is in memory, which the last hide wrote, so the pad's presets do
// not grow with every visit.
void showGeneratorPanel(GeneratorPanel &panel) {
  if (!panel.Loaded) panel.OpenMe();
  PlaceOnContent(panel);
  if (!panel.Pref_Loaded) panel.LoadSettings();
  panel.Pref_Loaded = true;
  panel.show();
}

void showGlobal() {
  Glob_Con &glob = EditX().GlbC();
  PlaceOnContent(glob);
  glob.show();
  VOD_MIDI_Module::Dump_Request(14, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
}

void Run(Step step) {
  switch (step) {
  case Step::HideVoice: hideVoice(); break;
  case Step::HideBank: hideBank(); break;
  case Step::HideGenerator:
    if (EditX().GeneticsMade()) hideGeneratorPanel(EditX().SndMut());
    break;
  case Step::HideMorpher:
    if (EditX().MorpherMade()) hideGeneratorPanel(EditX().Morpher());
    break;
  case Step::HideGlobal: hideGlobal(); break;
  case Step::ShowVoice: ShowVoice(); break;
  case Step::ShowBank: showBank(); break;
  case Step::ShowGenerator: showGeneratorPanel(EditX().SndMut()); break;
  case Step::ShowMorpher: showGeneratorPanel(EditX().Morpher()); break;
  case Step::ShowGlobal: showGlobal(); break;
  }
}

} // namespace

void OrganizeEdit(int displayType) {
  std::vector<Step> steps = ContentViews::SwitchSteps(Display_Type, displayType);
  if (steps.empty()) return;
  Display_Type = displayType;
  // Every view opens scrolled to its top left corner.
  EditXWindow &w = EditX();
  for (QScrollBar *bar : {&w.ContentScrollX(), &w.ContentScrollY()}) {
    const QSignalBlocker quiet(bar);
    bar->setValue(0);
    bar->hide();
  }
  for (Step step : steps) Run(step);
}

void ShowSequencer() { Call(editXServices().SeqGP_ShowMe, 0); }

int Edit_Left() { return Content().left; }
int Edit_Top() { return Content().top; }
int Edit_Width() { return Content().width; }
int Edit_Height() { return Content().height; }

void ResizeAll() {
  EditXWindow &w = EditX();
  if (w.IntroPanelMade() && w.IntroPanel().isVisible()) w.IntroPanel().HideMe();
  PlaceStrip();
  if (QWidget *p = ShownPanel()) PlaceOnContent(*p);
  w.WoodL().ScaleMe();
  w.WoodR().ScaleMe();
  // The voice editor's view shows the panels whose left edge lies inside the
  // window: a new width shows or hides some of them at once.
  w.EdP().FollowWindowWidth();
}

void ScrollContent() {
  if (!Single<EditXWindow>::Exists()) return;
  if (QWidget *p = ShownPanel()) PlaceOnContent(*p);
}

void Reset() {
  Display_Type = 0;
  GlbNoShow = false;
}

} // namespace vez3::ui::P3_FunctionsModule
