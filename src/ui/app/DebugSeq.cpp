/*
 * Shows the bytes of a program in a table beside their catalogue entries, and asks the synthesizer
 * for its edit buffer on a button press or by timer. DispSq fills the table from the program its
 * caller passes in; a request does not refill it here. The sensing button switches the timer and
 * Deb_Module::ParSensing together, and the destructor sets that flag back. DebugSeq creates the
 * window when there is none, and closing deletes it.
 */
#include "ui/app/DebugSeq.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Graphics.h"
#include "ui/app/DebugWin.h"

namespace vez3::ui {

namespace {
// Goes null by itself when the closed window is deleted, so a later DebugSeq call builds a new one
// instead of returning a dangling reference.
QPointer<DebugSeqWindow> instance;
} // namespace

DebugSeqWindow::DebugSeqWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Untitled"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont font = MakeFont(QStringLiteral("System"), 14);
  list_ = new QTableWidget(0, 6, c);
  list_->setGeometry(6, 0, 525, 362);
  list_->setFont(font);
  list_->horizontalHeader()->setFont(font);
  list_->setHorizontalHeaderLabels({QStringLiteral("Byte"), QStringLiteral("Caption"), QStringLiteral("Val"),
                                    QStringLiteral("min"), QStringLiteral("max"), QStringLiteral(" NRPN")});
  const int widths[] = {60, 120, 60, 60, 60, 60};
  for (int i = 0; i < 6; ++i) list_->setColumnWidth(i, widths[i]);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->verticalHeader()->setDefaultSectionSize(20);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  request_ = new QPushButton(QStringLiteral("Request"), c);
  request_->setGeometry(556, 14, 76, 22);
  request_->setFont(font);
  sense_ = new QPushButton(QStringLiteral("Sense"), c);
  sense_->setGeometry(556, 49, 76, 22);
  sense_->setFont(font);
  timer_ = new Timer(this, 1000, Timer::Off);
  timer_->Action = [this] { Timer1_Action(); };
  connect(request_, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
  connect(sense_, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(750, 369);
}

// The button goes with the window: the periodic request ends.
DebugSeqWindow::~DebugSeqWindow() { Deb_Module::ParSensing = true; }

void DebugSeqWindow::BevelButton1_Action() { VOD_MIDI_Module::Dump_Request(6, 0, 0); }

void DebugSeqWindow::Timer1_Action() { VOD_MIDI_Module::Dump_Request(6, 0, 0); }

// The timer's own mode is the on/off state: the first press finds Off, starts the requests and
// clears ParSensing, the next stops them and sets it. Both must change together, since the flag
// stands for the timer being off.
void DebugSeqWindow::BevelButton2_Action() {
  if (timer_->mode() == Timer::Multiple) {
    timer_->setMode(Timer::Off);
    sense_->setText(QStringLiteral("Sense OFF"));
    Deb_Module::ParSensing = true;
  } else {
    timer_->setMode(Timer::Multiple);
    sense_->setText(QStringLiteral("Sense ON"));
    Deb_Module::ParSensing = false;
  }
}

// Only the height follows the window; the list keeps its width.
void DebugSeqWindow::Event_Resized() { list_->resize(list_->width(), content()->height()); }

void DebugSeqWindow::DispSq(const P3_program &program) {
  // Going through zero rows drops the old items. The range then gives 4095 - 398 + 1 = 3698 rows,
  // offset 398 in row 0 and 4095 in row 3697.
  list_->setRowCount(0);
  list_->setRowCount(kLast - kFirst + 1);
  // The highest offset read is 4095, so the program needs at least 4096 bytes; a shorter one
  // leaves the whole Val column blank instead of being read past its end.
  const bool whole = program.Size() > static_cast<std::size_t>(kLast);
  for (int o = kFirst; o <= kLast; ++o) {
    const int row = o - kFirst;
    // An offset beyond the catalogue keeps its row, with caption, range and NRPN blank.
    const bool known = static_cast<std::size_t>(o) < Zaz_2_Module::ParV.size();
    const ParamDef *p = known ? &Zaz_2_Module::ParV[static_cast<std::size_t>(o)] : nullptr;
    const QString cells[] = {
        QString::number(o),
        p ? QString::fromStdString(p->getCaption()) : QString(),
        whole ? QString::number(static_cast<unsigned>(program.Byte(o))) : QString(),
        p ? QString::number(p->Min) : QString(),
        p ? QString::number(p->Max) : QString(),
        p ? QString::number(p->NRPN) : QString()};
    for (int col = 0; col < 6; ++col) list_->setItem(row, col, new QTableWidgetItem(cells[col]));
  }
}

DebugSeqWindow &DebugSeq() {
  if (!instance) {
    instance = new DebugSeqWindow;
    instance->show();
  }
  return *instance;
}

bool DebugSeqExists() { return !instance.isNull(); }

} // namespace vez3::ui
