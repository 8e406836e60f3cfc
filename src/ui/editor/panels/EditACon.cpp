#include "ui/editor/panels/EditACon.h"

#include <QPointer>
#include <algorithm>

#include "core/editor/EnvelopeModel.h"
#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ModuleNew.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "platform/toolkit/DropTarget.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EnvClass.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/files/FilesInstall.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui {

namespace {

const QColor kEditorBack(0x0A, 0x0A, 0x0A);
// The gap between two panels of the strip.
constexpr int kPanelGap = 4;
constexpr int kVoiceEditor = 2;

// The children in the order the area makes them: panel index, or an envelope
// graph (negative: -index) inside the panel made just before it.
constexpr int kMakeOrder[] = {6, -6, 1, 3, 4, 5, 7, -7, 8, -8, 9, -9, 11, 12, 13, 14, 10, 15, 16, 2};

int EditByte(int offset) {
  const auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? edit->Byte(offset) : 0;
}

} // namespace

EditACon::EditACon(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(900, 700);
  sryle_Module::Install();
  PanelBackgrounds::InstallPanelPainters();
  for (int entry : kMakeOrder) {
    if (entry > 0) {
      auto *panel = new Group_Class(this, entry);
      panel->hide();
      panels_[static_cast<std::size_t>(entry)] = panel;
    } else {
      auto *env = new EnvClass(panels_[static_cast<std::size_t>(-entry)]);
      env->hide();
      envelopes_[static_cast<std::size_t>(-entry)] = env;
    }
  }
  // A panel paints its background when it is first shown; the panels the
  // first view does not show paint theirs once the main window is on screen.
  // (A panel shown repaints its controls over its own background.)
  AfterFirstPaint(*window(), [area = QPointer<EditACon>(this)] {
    for (int i = 1; area && i <= ViewLayout::kPanels; ++i) area->panels_[static_cast<std::size_t>(i)]->Open();
  });
  Open();
}

EditACon::~EditACon() {
  // Nothing may reach a destroyed area through what it registered.
  if (!connected_) return;
  auto &v = editorViews();
  v.GroupVisible = {};
  v.GroupReload = {};
  v.GroupParSetValue = {};
  v.EnvelopeSetValue = {};
  v.EnvelopeRefresh = {};
  midiServices().ArrangeMe = {};
  midiServices().LastChanged = {};
}

Group_Class *EditACon::ParGroupA(std::int64_t index) const {
  return index >= 1 && index <= ViewLayout::kPanels ? panels_[static_cast<std::size_t>(index)] : nullptr;
}

EnvClass *EditACon::EnvA(std::int64_t index) const {
  return index >= 6 && index <= 9 ? envelopes_[static_cast<std::size_t>(index)] : nullptr;
}

void EditACon::Open() {
  if (opened_) return;
  opened_ = true;
  // Program files, and bank collection files to tell the user what they are
  // and where they load.
  DropTarget::On(
      *this,
      [](const DropTarget::Drag &d) {
        return FileAnswer(d.data, P3_FileTypes::P3_SingleProgram(), File_Manager::kDropLeast, true);
      },
      [this](const DropTarget::Drag &d) {
        // Only the first file of a drop is taken.
        d.refused = !Call(host.Drop_File, DroppedPath(d.data).toStdString(), static_cast<int>(d.action),
                          std::string("ProgEdit"), 0);
      });
  for (int k : ViewLayout::kEnvOrder) {
    const auto s = EnvelopeParams::Stages(k);
    EnvA(k)->InitializePar(s[0], s[1], s[2], s[3]);
  }
  for (int k : ViewLayout::kEnvOrder) {
    const auto s = EnvelopeParams::Stages(k);
    EnvA(k)->InitializeNR(s[0], s[1], s[2], s[3]);
  }
}

void EditACon::Event_Open() { Open(); }

// Where the strip's last panel ends inside the area (the modulation 17 - 32
// view), the strip goes on as an empty panel face to the right edge, as a
// following panel would, instead of leaving a black band.
void EditACon::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, width(), height(), kEditorBack);
  const Group_Class *last = nullptr;
  for (int i = 1; i <= ViewLayout::kPanels; ++i) {
    const Group_Class *p = panels_[static_cast<std::size_t>(i)];
    if (p->isVisible && (!last || p->x() + p->width() > last->x() + last->width())) last = p;
  }
  if (!last) return;
  const int left = last->x() + last->width() + kPanelGap;
  if (left >= width()) return;
  const QRect r(left, last->y(), width() - left, last->height());
  g.save();
  g.setClipRect(r);
  g.translate(r.topLeft());
  Declaration_Module::PaintBackground(g, r.width(), r.height(), _x_ParGBack::ParGBack());
  PanelFace face;
  face.bgh = &g;
  face.Width = r.width();
  face.Height = r.height();
  PanelBackgrounds::DrawFrame(face);
  g.restore();
}

bool EditACon::Event_MouseDown(int, int) { return false; }

void EditACon::setBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  width = std::max<std::int64_t>(0, width);
  height = std::max<std::int64_t>(0, height);
  if (x() != left) move(static_cast<int>(left), y());
  if (y() != top) move(x(), static_cast<int>(top));
  if (this->width() != width) resize(static_cast<int>(width), this->height());
  if (this->height() != height) resize(this->width(), static_cast<int>(height));
}

void EditACon::SetEnvelopes(int group) {
  EnvClass *env = EnvA(group);
  if (!env) return;
  const auto s = EnvelopeParams::Stages(group);
  env->SetValueX(1, EditByte(s[0]));
  env->SetValueX(2, EditByte(s[1]));
  env->SetValueY(2, EditByte(s[2]));
  env->SetValueX(4, EditByte(s[3]));
  env->PaintMeP();
  env->reDraw(false);
}

void EditACon::SetEnvelopesFLT1() { SetEnvelopes(7); }
void EditACon::SetEnvelopesVCA() { SetEnvelopes(6); }
void EditACon::SetEnvelopesAUX1() { SetEnvelopes(8); }
void EditACon::SetEnvelopesAUX2() { SetEnvelopes(9); }

void EditACon::Par_SetValue(std::int64_t n, std::int64_t value, bool send) {
  if (QvmVirCont *c = ParCont(static_cast<int>(n))) c->setValue(static_cast<int>(value), send);
}

std::int64_t EditACon::WindowWidth() const {
  if (host.WindowWidth) return host.WindowWidth();
  return window()->width();
}

void EditACon::ArrangeMe(std::int64_t view) {
  const bool nested = arranging_ > 0;
  struct Depth {
    int &n;
    explicit Depth(int &d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(arranging_);

  const ViewLayout::Resolved r = ViewLayout::Resolve(Zaz_2_Module::DispIndex, view, nested);
  Zaz_2_Module::DispIndex = r.view;
  Call(host.OrganizeEdit, kVoiceEditor);

  const std::int64_t t = ViewLayout::VerticalOffset(Declaration_Module::EditResize, Declaration_Module::EditTop);
  const ViewLayout::Strip strip = ViewLayout::MakeStrip(t);
  for (int i = 0; i < ViewLayout::kSlots; ++i) {
    gLeft[static_cast<std::size_t>(i)] = strip[static_cast<std::size_t>(i)].left;
    gTop[static_cast<std::size_t>(i)] = strip[static_cast<std::size_t>(i)].top;
  }
  for (int k : ViewLayout::kEnvOrder) EnvA(k)->hide();

  PlacePanels(r.view, t, false);
  if (ViewLayout::MovesTabBar(r.view, r.toggle)) Call(host.SetTabBarPosition, r.view);
  if (r.view != ViewLayout::kNoView) {
    if (isHidden()) show();
    Call(host.RepaintSidePanel);
  }
  Call(host.FocusWindow);
}

void EditACon::PlacePanels(std::int64_t view, std::int64_t t, bool changedOnly) {
  const std::int64_t windowWidth = WindowWidth();
  const ViewLayout::Layout layout = ViewLayout::Arrange(view, t, windowWidth);
  arrangedWidth_ = windowWidth;
  std::array<bool, ViewLayout::kPanels + 1> placed{};
  for (int i = 1; i <= ViewLayout::kPanels; ++i) {
    Group_Class *panel = ParGroupA(i);
    const ViewLayout::PanelPlace &place = layout.panels[static_cast<std::size_t>(i)];
    if (changedOnly && place.shown == panel->isVisible) continue;
    placed[static_cast<std::size_t>(i)] = true;
    if (place.shown)
      panel->ShowMe();
    else
      panel->HideMe();
    panel->setPosition(place.left, place.top);
  }
  for (int k : ViewLayout::kEnvOrder) {
    Group_Class *panel = ParGroupA(k);
    if (!placed[static_cast<std::size_t>(k)] || !panel->isVisible) continue;
    EnvClass *env = EnvA(k);
    // The graph lies inside its panel: its place in the area is the panel's
    // place + (240, 8).
    env->setBounds(ViewLayout::kEnvLeft, ViewLayout::kEnvTop, ViewLayout::kEnvWidth, ViewLayout::kEnvHeight);
    env->show();
    env->raise();
    SetEnvelopes(k);
  }
}

void EditACon::FollowWindowWidth() {
  // Only a laid-out view that is on screen, and only when the width moved.
  if (arrangedWidth_ < 0 || isHidden() || Zaz_2_Module::DispIndex == ViewLayout::kNoView) return;
  if (WindowWidth() == arrangedWidth_) return;
  const std::int64_t t = ViewLayout::VerticalOffset(Declaration_Module::EditResize, Declaration_Module::EditTop);
  PlacePanels(Zaz_2_Module::DispIndex, t, true);
  update(); // the strip's end face follows the last panel shown
}

void EditACon::LastChanged() {
  const std::int64_t g = ModuleNew::CurParNo;
  const std::int64_t view = ViewLayout::ViewOfGroup(g);
  if (view < 0) return;
  // A panel the main window hid with the rest of the voice editor counts as
  // hidden: the view is brought up again.
  const Group_Class *panel = ParGroupA(g);
  if (!panel || !panel->isHidden()) return;
  ArrangeMe(view);
}

void EditACon::Connect() {
  connected_ = true;
  auto &v = editorViews();
  v.GroupVisible = [this](int group) {
    const Group_Class *panel = ParGroupA(group);
    return panel && panel->isVisible;
  };
  v.GroupReload = [this](int group) {
    if (Group_Class *panel = ParGroupA(group)) panel->ParamS_SetValueS();
  };
  v.GroupParSetValue = [this](int group, int offset, std::int64_t value) {
    if (Group_Class *panel = ParGroupA(group)) panel->Par_SetValue(offset, value, false);
  };
  v.EnvelopeSetValue = [this](int group, int stage, std::int64_t value) {
    if (EnvClass *env = EnvA(group)) env->SetValue(stage, value);
  };
  v.EnvelopeRefresh = [this](int group) { SetEnvelopes(group); };
  auto &m = midiServices();
  m.ArrangeMe = [this](int view) { ArrangeMe(view); };
  m.LastChanged = [this] { LastChanged(); };
}

} // namespace vez3::ui
