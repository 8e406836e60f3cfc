/*
 * Edits the entries of Preferences_Module::Pref_Control through combo boxes without a working
 * copy: ECcom_Change stores a choice at once. Event_Activate loads the boxes from the stored
 * values whenever the window is activated; until then they show no choice.
 */
#include "ui/app/PrefWin.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/app/Preferences_Module.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace {
QPointer<PrefWinWindow> instance;
} // namespace

PrefWinWindow::PrefWinWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Preferences"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont font = MakeFont(QStringLiteral("System"), 12);
  tabs_ = new QTabWidget(c);
  tabs_->setGeometry(20, 14, 452, 269);
  tabs_->setFont(font);
  tabs_->addTab(new QWidget, QStringLiteral("Editor Controls"));
  // The tab's controls stand at window positions over the tab panel.
  auto label = [&](const char *text, int top) {
    // The parent is the content area, not the tab page. Later siblings lie on top, so the tab
    // panel has to be created before the labels and boxes.
    auto *l = new QLabel(QString::fromLatin1(text), c);
    l->setGeometry(43, top, 201, 20);
    l->setFont(font);
    return l;
  };
  auto box = [&](QStringList items, int left, int top) {
    auto *b = new QComboBox(c);
    b->setGeometry(left, top, 202, 20);
    b->setFont(font);
    b->setEditable(false);
    b->addItems(items);
    b->setCurrentIndex(-1);
    return b;
  };
  st4_ = label("Mouse wheel value adjustment:", 79);
  boxes_[0] = box({QStringLiteral("Scroll Down to Increase values"), QStringLiteral("Scroll Up to Increase values")},
                  256, 79);
  boxes_[1] = box({QStringLiteral("Circular motion"), QStringLiteral("Linear - vertical motion"),
                   QStringLiteral("Linear -vertical/horizontal")},
                  256, 111);
  st5_ = label("Knob value adjustments", 111);
  ok_ = new QPushButton(QStringLiteral("OK"), c);
  ok_->setGeometry(361, 284, 80, 22);
  ok_->setFont(font);
  ok_->setAutoDefault(false);
  // Beyond the right edge: never seen; its entry is kept in the file.
  boxes_[2] = box({QStringLiteral("Use MIDI song START/STOP commands"), QStringLiteral("Use SYSEX commands")}, 545, 32);
  // Connected only after the boxes are filled, so that filling them does not overwrite the stored
  // preferences.
  for (int i = 0; i < 3; ++i)
    connect(boxes_[i], &QComboBox::currentIndexChanged, this, [this, i] { ECcom_Change(i); });
  connect(ok_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  setMinimumSize(64, 64);
  setFixedSize(492, 311);
}

void PrefWinWindow::Event_Activate() {
  const auto &pc = Preferences_Module::Pref_Control;
  // All three are read before the loop, which writes back to Pref_Control. In entry 0 a 1 selects
  // item 0 and anything else item 1.
  const int select[3] = {pc[0] == 1 ? 0 : 1, pc[1], pc[2]};
  for (int i = 0; i < 3; ++i) {
    QComboBox *b = boxes_[i];
    {
      // Without the blocker a changed index would run ECcom_Change twice, by the signal and by the
      // call below.
      const QSignalBlocker quiet(b);
      // A stored value outside the list, such as 5 among three items, selects nothing, and
      // ECcom_Change then leaves it as stored.
      b->setCurrentIndex(select[i] >= 0 && select[i] < b->count() ? select[i] : -1);
    }
    ECcom_Change(i); // as a user's choice
  }
}

void PrefWinWindow::ECcom_Change(int index) {
  const int p = boxes_[index]->currentIndex();
  if (p < 0) return;
  // Box 0 stores its first item as 1 and its second as -1; the others store the item index itself.
  Preferences_Module::Pref_Control[index] = index == 0 ? (p == 0 ? 1 : -1) : p;
}

PrefWinWindow &PrefWin() {
  if (!instance) instance = new PrefWinWindow;
  return *instance;
}

bool PrefWinExists() { return !instance.isNull(); }

} // namespace vez3::ui
