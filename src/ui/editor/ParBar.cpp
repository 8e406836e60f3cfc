/*
 * Lays out five tab buttons and a scroller, and turns scroller changes into views of the voice
 * editor. The tabs get their captions and command codes when the bar opens, while the scroller
 * calls HorScr_Changed, which works on the main window's voice editor directly.
 */
#include "ui/editor/ParBar.h"

#include "core/editor/ContentViews.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"

namespace vez3::ui {

namespace {
struct Tab {
  const char *caption;
  int code;
};
constexpr Tab kTabs[5] = {
    {"OSCILLATORS", 1000}, {"ENVELOPES", 1001}, {"EFFECT / LFO", 1002}, {"MODULATION", 1004}, {"SEQUENCER", 67}};
} // namespace

ParBar::ParBar(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  resize(1000, kHeight);
  for (int i = 0; i < 5; ++i) {
    auto *b = new QvmBut(this);
    b->Index = i;
    // Tab 4 starts at 4 + 95 * 4 = 384 and ends before 478, just short of the scroller at 479.
    b->setGeometry(4 + 95 * i, 0, 94, kHeight);
    but_[static_cast<size_t>(i)] = b;
  }
  scr_ = new HorScrollClass(this);
  scr_->Orient = 1;
  scr_->Max = 7;
  scr_->LargeChange = 2;
  scr_->Value = 0;
  scr_->setGeometry(kScrollerLeft, 0, 301, kHeight);
  scr_->Changed = [this] { HorScr_Changed(); };
}

void ParBar::Event_Open() {
  for (int i = 0; i < 5; ++i) {
    BUT(i).SetMe(QString(), kTabs[i].code, QvmBut::kSkinned15);
    BUT(i).SetCaption(QString::fromLatin1(kTabs[i].caption));
  }
}

void ParBar::HorScr_Changed() {
  EditACon &area = EditX().EdP();
  // The voice editor has to be the view on show before it is arranged.
  if (!area.isVisible()) P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
  area.ArrangeMe(static_cast<int>(scr_->Value));
}

void ParBar::Event_Resized() {
  // At a width of 1200 the scroller gets 721 pixels; with 16 or less left it keeps its last width.
  int room = width() - scr_->x();
  if (room > 16) scr_->resize(room, scr_->height());
}

} // namespace vez3::ui
