#pragma once
// A parameter-area test rig: the catalogue's live drawn objects, an edit
// buffer of zeros, the program's own parameter path, and every MIDI message
// that leaves, with the parameter messages decoded.
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/params/QvmVirCont.h"

namespace panel_test {

using namespace vez3;

struct Nrpn {
  int number, value;
  bool operator==(const Nrpn &o) const { return number == o.number && value == o.value; }
};

struct Rig {
  std::vector<Bytes> messages; // whole messages as handed to the output
  Bytes pending;               // control changes not yet forming a parameter message
  std::vector<Nrpn> nrpns;
  int menuChoice = -1;         // tag the fake pop-up menu answers
  std::vector<std::string> menuShown;

  void Setup() {
    static bool catalogue = false;
    if (!catalogue) {
      Zaz_2_Module::Load_P12_Parameters();
      catalogue = true;
    }
    Transport::ResetAll();
    Declaration_Module::Reset();
    ui::sryle_Module::Reset();
    ui::groupPanelPainters() = {};
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->SetData(Bytes(4096, 0));
    ui::BuildParObjects();
    ui::sryle_Module::Install();
    Transport::Connect();
    messages.clear();
    pending.clear();
    nrpns.clear();
    menuShown.clear();
    midiServices().Output = [this](const Bytes &b) {
      messages.push_back(b);
      if (!b.empty() && (b[0] & 0xF0) == 0xB0) {
        pending.insert(pending.end(), b.begin(), b.end());
        // Controllers 99, 98, 6, 38 make one parameter message.
        while (pending.size() >= 12) {
          nrpns.push_back({pending[2] * 128 + pending[5], pending[8] * 128 + pending[11]});
          pending.erase(pending.begin(), pending.begin() + 12);
        }
      }
      return true;
    };
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      for (const MenuNode &item : root.children) menuShown.push_back(item.text);
      return menuChoice;
    });
  }

  void Teardown() {
    Declaration_Module::SetMenuPresenter({});
    ui::ParamPictures::SetGroupPictures({});
    Transport::ResetAll();
    Declaration_Module::Reset();
    ui::sryle_Module::Reset();
  }

  // Edit-buffer dumps (F0 01 31 03 ...) that left.
  int EditDumps() const {
    int n = 0;
    for (const Bytes &m : messages)
      if (m.size() > 4 && m[0] == 0xF0 && m[3] == 0x03) ++n;
    return n;
  }
};

inline ui::QvmVirCont &Obj(int n) { return *ui::ParCont(n); }
inline QRect RectOf(int n) {
  const ui::QvmVirCont &c = Obj(n);
  return QRect(c.Left, c.Top, c.Width, c.Height);
}

// A panel that records the rectangles it invalidates.
class RecordingPanel : public ui::Group_Class {
public:
  using Group_Class::Group_Class;
  std::vector<QRect> invalidated;
  void reDrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, bool erase) override {
    invalidated.emplace_back(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
    Group_Class::reDrawRect(x, y, w, h, erase);
  }
  // The parameter numbers whose rectangles were invalidated, in order.
  std::vector<int> InvalidatedParams(const std::vector<int> &candidates) const {
    std::vector<int> out;
    for (const QRect &r : invalidated)
      for (int n : candidates)
        if (RectOf(n) == r) {
          out.push_back(n);
          break;
        }
    return out;
  }
};

} // namespace panel_test

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace panel_test {

inline void Mouse(QWidget &w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(p), QPointF(w.mapToGlobal(p)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
inline void Press(QWidget &w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, p, b, b);
}
inline void DragTo(QWidget &w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
inline void Release(QWidget &w, QPoint p) { Mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
inline void MoveTo(QWidget &w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
// One wheel notch; a positive notch turns the wheel away from the user.
inline void Wheel(QWidget &w, QPoint p, int notches) {
  QWheelEvent e(QPointF(p), QPointF(w.mapToGlobal(p)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}

} // namespace panel_test
