#pragma once
// Shared set-up of the panel drawing tests: the catalogue's drawn parameter
// objects, the knob film, and a panel picture with its graphics.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>
#include <vector>

#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/params/QvmVirCont.h"

namespace panel_test {

// The catalogue and its drawn objects, once per test program.
inline void BuildObjects() {
  vez3::InitFonts();
  if (vez3::Zaz_2_Module::ParV.empty()) vez3::Zaz_2_Module::Load_P12_Parameters();
  vez3::ui::BuildParObjects();
  vez3::ShippedPictures::PointDataFilesAtResourceFolder();
  try {
    vez3::Load_Knob_PH();
  } catch (...) {
    // Without the blob the knobs draw no frame; the tests do not need one.
  }
}

// The program's own parameter path over a zeroed edit buffer, recording
// every byte handed to the MIDI output.
class Recorded {
public:
  vez3::Bytes out;
  void Start() {
    Stop();
    vez3::Declaration_Module::EVL_EDIT = std::make_shared<vez3::P3_program>();
    vez3::Declaration_Module::EVL_EDIT->SetData(vez3::Bytes(4096, 0));
    vez3::Transport::Connect();
    out.clear();
    vez3::midiServices().Output = [this](const vez3::Bytes &b) {
      out.insert(out.end(), b.begin(), b.end());
      return true;
    };
  }
  void Stop() {
    vez3::Transport::ResetAll();
    vez3::ResetEditorViews();
    vez3::Declaration_Module::Reset();
  }
};

// A panel's picture (transparent until drawn) with its graphics, as a face
// that records every rectangle invalidated.
struct Panel {
  QImage pic;
  std::unique_ptr<QPainter> g;
  std::vector<QRect> invalidated;
  vez3::ui::PanelFace face;

  Panel(int group, int width, int height, int capofs = 0)
      : pic(width, height, QImage::Format_ARGB32_Premultiplied) {
    pic.fill(Qt::transparent);
    g = std::make_unique<QPainter>(&pic);
    face.bgh = g.get();
    face.GroupType = group;
    face.Width = width;
    face.Height = height;
    face.capofs = capofs;
    face.reDrawRect = [this](int x, int y, int w, int h, bool) { invalidated.emplace_back(x, y, w, h); };
  }
  // The picture as drawn so far.
  QImage Done() {
    g->end();
    QImage done = pic.copy();
    g->begin(&pic);
    return done;
  }
};

inline QImage Premul(const QImage &img) {
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether img holds src's area `from` at (x, y), pixel for pixel.
inline bool Holds(const QImage &img, int x, int y, const QImage &src, const QRect &from) {
  return Premul(img).copy(x, y, from.width(), from.height()) == Premul(src).copy(from);
}

inline bool Near(QRgb p, const QColor &c, int tolerance = 0) {
  return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
         std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// The columns (first, last) in which a rectangle holds pixels of colour c;
// (-1, -1) when none.
inline std::pair<int, int> Columns(const QImage &img, const QRect &r, const QColor &c, int tolerance = 0) {
  int first = -1, last = -1;
  for (int x = r.left(); x <= r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y)
      if (Near(img.pixel(x, y), c, tolerance)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// A section panel as it opens: background, a clean copy for the controls to
// repaint from, then every control of the group over it.
inline QImage SectionPanel(int group, int width, int height, int capofs, const QString &title) {
  Panel p(group, width, height, capofs);
  vez3::ui::PanelBackgrounds::Make_Back(p.face, title);
  const QImage clean = p.Done();
  vez3::ui::ParamPictures::SetGroupPictures([clean](int) { return clean; });
  for (int n = 0; n < 4096; ++n) {
    vez3::ui::QvmVirCont *c = vez3::ui::ParCont(n);
    if (!c || c->Group != group) continue;
    c->setValue(c->xValue, false);
    c->GetImage(*p.g);
  }
  vez3::ui::ParamPictures::SetGroupPictures({});
  return p.Done();
}

// Saves a picture for looking at when VEZ3_SHOTS names a folder.
inline void Shot(const QImage &img, const char *name) {
  const QByteArray folder = qgetenv("VEZ3_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  img.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

} // namespace panel_test
