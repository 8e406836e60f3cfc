/*
 * Offers a search window in which a program name is typed or picked and the window shows the bank
 * and program it belongs to. The combo box takes its names from a search list; typing and picking
 * both lead through Act to SEARCH, which reports a hit through the FOUND callback. The window
 * connects FOUND and CloseIt before it fills the box. There is at most one window at a time, and
 * it deletes itself when closed.
 */
#include "ui/library/ProgSearch.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyText.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/QvmBut.h"

namespace vez3::ui {

namespace {
// A QPointer turns null when the closed window is deleted, which is how ProgSearch knows to make a
// new one.
QPointer<ProgSearchWindow> instance;
} // namespace

VIMSearchCombo::VIMSearchCombo(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(20);
  completer()->setCompletionMode(QCompleter::InlineCompletion);
  completer()->setCaseSensitivity(Qt::CaseInsensitive);
  // The line edit has the keyboard focus, so its keys must be caught here before it uses them.
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Event_Change(); });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString &) { Event_TextChanged(); });
}

void VIMSearchCombo::PREPARESEARCH(Int unused, const std::string &mode) {
  // Clearing and filling the box emit the same signals as a user's choice; the flag makes Act
  // ignore them until the box is ready.
  preparing_ = true;
  hide();
  clear();
  list.PREPARESEARCH(unused, mode);
  QStringList names;
  names.reserve(static_cast<int>(list.ITEMZ.size()));
  for (const std::string &n : list.ITEMZ) names << QString::fromStdString(n);
  addItems(names);
  if (!list.SearchMode.empty()) show();
  // Adding items to an empty box makes the first one current, so the choice is taken back and the
  // text emptied.
  setCurrentIndex(-1);
  setEditText(QString());
  preparing_ = false;
}

VIMSearchCombo::Int VIMSearchCombo::FindSelected(const QString &text) const {
  return list.FindSelected(text.toStdString());
}

void VIMSearchCombo::SEARCH(Int row) {
  Int bank = 0, program = 0;
  std::string name;
  if (row == -1 || !list.SEARCH(row, bank, program, name)) return;
  FOUND(bank, program, name);
}

// Both signals end here, and a pick may come through both with the same row. A negative row, from
// text that matches no name, does nothing. CHANGED follows the search even when it gives no
// program.
void VIMSearchCombo::Act(Int row) {
  if (preparing_ || row < 0) return;
  Changing(row);
  if (list.SearchMode.empty()) return;
  SEARCH(row);
  CHANGED();
}

void VIMSearchCombo::Event_Change() { Act(currentIndex()); }

void VIMSearchCombo::Event_TextChanged() {
  const QString text = currentText();
  // A row picked from the list keeps its own program, even when an earlier
  // row carries the same name.
  if (currentIndex() >= 0 && SearchList::Same(itemText(currentIndex()).toStdString(), text.toStdString())) {
    Act(currentIndex());
    return;
  }
  Act(FindSelected(text));
}

// Codes 3, 9 and 13 are keypad Enter, Tab and Return; each closes the search. Returning true stops
// the key, so Tab does not move the focus.
bool VIMSearchCombo::Event_KeyDown(const QString &key) {
  if (key.isEmpty()) return false;
  const int c = key.at(0).unicode();
  if (c == 3 || c == 9 || c == 13) {
    CloseIt();
    return true;
  }
  return false;
}

bool VIMSearchCombo::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(event);
    QString text = k->text();
    // The text of these keys can vary or be empty, so they are set to the codes Event_KeyDown
    // tests.
    if (k->key() == Qt::Key_Tab) text = QStringLiteral("\t");
    if (k->key() == Qt::Key_Return) text = QStringLiteral("\r");
    if (k->key() == Qt::Key_Enter) text = QString(QChar(3));
    if (Event_KeyDown(text)) return true;
  }
  return QComboBox::eventFilter(watched, event);
}

ProgSearchWindow::ProgSearchWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Search"));
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  stat_ = new QLabel(QStringLiteral("Search for Program:"), c);
  stat_->setGeometry(36, 14, 250, 20);
  stat_->setAlignment(Qt::AlignCenter);
  stat_->setFont(MakeFont(QStringLiteral("System"), 12));
  stat_->setStyleSheet(QStringLiteral("color: white;"));
  box_ = new VIMSearchCombo(c);
  box_->setGeometry(36, 46, 250, 20);
  box_->setFont(MakeFont(QStringLiteral("System"), 12));
  ok_ = new QvmBut(c);
  ok_->setGeometry(223, 87, 63, 18);
  ok_->SetMe(QStringLiteral("OK"), QvmBut::kRaiseChanged, 202);
  ok_->Changed = [this] { ButSend_Changed(); };
  box_->FOUND = [this](std::int64_t b, std::int64_t p, const std::string &n) { SearchBox_prg_FOUND(b, p, n); };
  box_->CloseIt = [this] { SearchBox_prg_CloseIt(); };
  setFixedSize(320, 116);
  Event_Open();
}

void ProgSearchWindow::Event_Open() {
  box_->PREPARESEARCH(-1, "4");
  box_->setFocus();
}

void ProgSearchWindow::Event_Paint(QPainter &g, const QRegion &) { g.fillRect(content()->rect(), QColor(32, 33, 36)); }

// Closes on Escape as well as on Enter and Return, for keys that reach the window and not the box.
bool ProgSearchWindow::Event_KeyDown(const QString &key) {
  if (key.isEmpty()) return false;
  const int c = key.at(0).unicode();
  if (c == 27 || c == 3 || c == 13) {
    close();
    return true;
  }
  return false;
}

void ProgSearchWindow::SearchBox_prg_FOUND(std::int64_t bank, std::int64_t program, const std::string &name) {
  stat_->setText(QString::fromStdString(Declaration_Module::FormatPrg(bank, program) + "   " + name));
}

// A new window opens over the window it was opened from, as a dialog of it.
ProgSearchWindow &ProgSearch() {
  // While a window is open, further calls return that same one, with its text and result
  // untouched.
  if (!instance) {
    instance = new ProgSearchWindow;
    Declaration_Module::PlaceOver(instance, DialogOwner());
  }
  return *instance;
}

ProgSearchWindow *ProgSearchOpen() { return instance.data(); }

} // namespace vez3::ui
