/*
 * Lists the program names of one or several banks as text that can be copied. A bank button asks
 * BankNames for the listing, and Show keeps it in Result and puts it in the text field. The two
 * check boxes are read only when a bank button is pressed, so ticking one leaves the listing on
 * screen as it was until the next press. The window deletes itself on closing, and BankPreview
 * then builds a new one.
 */
#include "ui/library/BankPreview.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/library/PrintBank.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace {
QPointer<BankPreviewWindow> instance;
// "courier" is Liberation Mono; every other face the editor's own font.
QFont ListingFont(const QString &name) {
  // The case is ignored because the callers here pass both "courier" and "Courier".
  if (name.compare(QStringLiteral("courier"), Qt::CaseInsensitive) != 0) return MakeFont(name, 12);
  QFont f(QStringLiteral("Liberation Mono"));
  // If Liberation Mono is not installed, the hint makes Qt prefer another fixed-width face.
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(12);
  return f;
}
QString Utf8(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

BankPreviewWindow::BankPreviewWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Program Bank Names"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont arial = MakeFont(QStringLiteral("Arial"), 12);
  const auto button = [&](const QString &caption, int l, int t, int w, int h) {
    auto *b = new QPushButton(caption, c);
    b->setGeometry(l, t, w, h);
    b->setFont(arial);
    return b;
  };
  ok_ = button(QStringLiteral("OK"), 434, 343, 55, 22);
  ok_->setDefault(true);
  copy_ = button(QStringLiteral("Copy to clipboard"), 372, 285, 117, 22);
  text_ = new QPlainTextEdit(c);
  text_->setGeometry(38, 71, 308, 294);
  text_->setFont(ListingFont(QStringLiteral("courier")));
  // Tab moves on to the next control instead of typing a tab into the listing.
  text_->setTabChangesFocus(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
  for (int i = 0; i < 8; ++i) {
    // Two rows of four: index 5 lands at x = 38 + 1 * 60 = 98, y = 34. The captions are empty
    // until Event_Open sets them.
    banks_[static_cast<std::size_t>(i)] = button(QString(), 38 + (i % 4) * 60, i < 4 ? 10 : 34, 60, 22);
    connect(banks_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { QvmBut_Action(i); });
  }
  user_ = button(QString(), 362, 10, 115, 22);
  factory_ = button(QString(), 362, 34, 115, 22);
  numbers_ = new QCheckBox(QStringLiteral("Include numbers"), c);
  numbers_->setGeometry(362, 100, 117, 20);
  numbers_->setFont(MakeFont(QStringLiteral("System"), 12));
  numbers_->setChecked(true);
  categories_ = new QCheckBox(QStringLiteral("Include categories"), c);
  categories_->setGeometry(362, 132, 125, 20);
  categories_->setFont(MakeFont(QStringLiteral("System"), 12));
  connect(ok_, &QPushButton::clicked, this, [this] { close(); });
  connect(copy_, &QPushButton::clicked, this, [this] { scl_Action(); });
  connect(user_, &QPushButton::clicked, this, [this] { QvmButU_Action(); });
  connect(factory_, &QPushButton::clicked, this, [this] { QvmButF_Action(); });
  connect(categories_, &QCheckBox::clicked, this, [this] { CheckB_cat_Action(); });
  setMinimumSize(64, 385);
  setMaximumSize(32000, 32000);
  resize(497, 385);
  Event_Open();
}

// Numbers run on across both groups, so index 3 reads "U - 4" and index 4 reads "F - 5". A
// repeated call only sets the same captions again.
void BankPreviewWindow::Event_Open() {
  for (int i = 0; i < 8; ++i)
    banks_[static_cast<std::size_t>(i)]->setText((i < 4 ? QStringLiteral("U - ") : QStringLiteral("F - ")) +
                                                 QString::number(i + 1));
  factory_->setText(QStringLiteral("All Factory Banks"));
  user_->setText(QStringLiteral("All User Banks"));
}

// Keeps the field's top at 71 with 20 pixels free below: a content height of 385 gives 294, the
// height set in the constructor. text_ is used unchecked, so it must exist before this runs.
void BankPreviewWindow::Event_Resized() { text_->resize(text_->width(), content()->height() - 71 - 20); }

QString BankPreviewWindow::PrintBank(std::int64_t bank) const {
  return Utf8(BankNames::PrintBank(bank, numbers_->isChecked(), categories_->isChecked()));
}

void BankPreviewWindow::Show(const QString &listing) {
  Result = listing;
  text_->setPlainText(Result);
}

void BankPreviewWindow::QvmBut_Action(int index) { Show(PrintBank(index)); }
void BankPreviewWindow::QvmButU_Action() {
  Show(Utf8(BankNames::PrintBanks(false, numbers_->isChecked(), categories_->isChecked())));
}
void BankPreviewWindow::QvmButF_Action() {
  Show(Utf8(BankNames::PrintBanks(true, numbers_->isChecked(), categories_->isChecked())));
}

// Changes the face only, without building a new listing. It hangs on clicked, which setChecked
// does not emit, so ticking the box from code leaves the font alone.
void BankPreviewWindow::CheckB_cat_Action() {
  text_->setFont(ListingFont(categories_->isChecked() ? QStringLiteral("Courier") : QStringLiteral("System")));
}

// Copies the listing as last built, not what was typed into the field since; before the first bank
// button it is empty.
void BankPreviewWindow::scl_Action() { SetClipboardText(Result); }

BankPreviewWindow &BankPreview() {
  if (!instance) instance = new BankPreviewWindow;
  return *instance;
}

BankPreviewWindow *BankPreviewOpen() { return instance.data(); }

} // namespace vez3::ui
