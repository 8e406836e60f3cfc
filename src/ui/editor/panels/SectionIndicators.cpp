/*
 * Paints the fixed pictures that lie behind the knobs of a section panel. ForGroup turns a group
 * number into one of the indii routines, each of which passes its Placements table to
 * DrawIndicators. That function looks up every parameter's control at the moment of drawing, so
 * the pictures follow wherever the controls stand then, and no state is kept between calls.
 */
#include "ui/editor/panels/SectionIndicators.h"

#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui {

void DrawIndicators(QPainter &bgh, const std::vector<IndicatorPlacement> &placements) {
  for (const auto &p : placements) {
    const QvmVirCont *knob = ParCont(p.param);
    if (!knob || !p.picture) continue;
    const QImage &pic = p.picture();
    if (pic.isNull()) continue;
    // With a knob at Left 100, Top 50 and offsets -1, -22 the picture's corner lands at 99, 28.
    DrawPicture(bgh, pic, knob->Left + p.dx, knob->Top + p.dy);
  }
}

namespace SectionIndicators {

namespace {

using Accessor = const QImage &(*)();

// One picture and one offset pair serve the whole run of parameters. Entries are appended, so the
// order of the Add calls is the painting order.
void Add(std::vector<IndicatorPlacement> &list, std::initializer_list<int> params, Accessor pic,
         int dx, int dy) {
  for (int param : params) list.push_back({param, pic, dx, dy});
}

} // namespace

std::vector<IndicatorPlacement> Placements(int group) {
  // Only the accessor's address is stored; the image itself is not asked for until DrawIndicators
  // calls it.
  const Accessor blank = &_x_indi_p3_blank::indi_p3_blank;
  std::vector<IndicatorPlacement> list;
  switch (group) {
  case 1: // oscillators
    Add(list, {3, 4, 5}, &_x_indi_p3_zero::indi_p3_zero, -1, -22);
    Add(list, {9, 10}, &_x_indi_p3_shapes::indi_p3_shapes, -1, -22);
    Add(list, {12, 13, 14}, blank, -1, -22);
    Add(list, {15, 16, 17}, blank, -8, -22);
    break;
  case 16: // glide; the distortion knob stands on this panel and is marked here
    Add(list, {18, 19, 20}, blank, -8, -22);
    Add(list, {68}, blank, -4, -22);
    break;
  case 2: // mixer
    Add(list, {63, 296}, blank, -4, -22);
    Add(list, {43, 44, 45, 46, 47, 48, 49, 50, 51}, blank, -4, -22);
    break;
  case 5: // feedback
    Add(list, {66, 67}, blank, -8, -22);
    break;
  case 4: // filter
    Add(list, {52}, &_x_cutoffwheel::cutoffwheel, -4, -24);
    Add(list, {54, 55, 56, 58}, blank, 0, -22);
    break;
  case 15: // arpeggiator
    Add(list, {302}, blank, -5, -22);
    break;
  default: break;
  }
  return list;
}

void indii_osc(QPainter &bgh) { DrawIndicators(bgh, Placements(1)); }
void indii_glide(QPainter &bgh) { DrawIndicators(bgh, Placements(16)); }
void indii_mixer(QPainter &bgh) { DrawIndicators(bgh, Placements(2)); }
void indii_Fbk(QPainter &bgh) { DrawIndicators(bgh, Placements(5)); }
void indii_Filt(QPainter &bgh) { DrawIndicators(bgh, Placements(4)); }
void indii_Arp(QPainter &bgh) { DrawIndicators(bgh, Placements(15)); }

// The cases here must stay in step with those of Placements: a group added only there would give
// false here and draw nothing. True means that the routine ran, not that a picture was painted.
bool ForGroup(QPainter &bgh, int group) {
  switch (group) {
  case 1: indii_osc(bgh); return true;
  case 16: indii_glide(bgh); return true;
  case 2: indii_mixer(bgh); return true;
  case 4: indii_Filt(bgh); return true;
  case 5: indii_Fbk(bgh); return true;
  case 15: indii_Arp(bgh); return true;
  default: return false;
  }
}

} // namespace SectionIndicators
} // namespace vez3::ui
