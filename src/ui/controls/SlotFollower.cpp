#include "ui/controls/SlotFollower.h"

#include <QLabel>
#include <QTimer>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Graphics.h"

namespace vez3 {

namespace DM = Declaration_Module;

namespace {
constexpr int kFollowMs = 50;
} // namespace

SlotFollower::SlotFollower(QWidget *dialog, const QRect &note, std::int64_t bank, std::int64_t program,
                           std::function<void(const P3_program &)> changed)
    : QObject(dialog), bank_(bank), program_(program), changed_(std::move(changed)), shown_(DM::Slot(bank, program)),
      note_(new QLabel(dialog)), timer_(new QTimer(this)) {
  note_->setGeometry(note);
  note_->setFont(MakeFont(QStringLiteral("System"), 10));
  note_->setAlignment(Qt::AlignCenter);
  note_->setVisible(false);
  SlotEdits::Learn(bank, program);
  connect(timer_, &QTimer::timeout, this, &SlotFollower::Check);
  timer_->start(kFollowMs);
  Check();
}

// Gone before its dialog (the dialog went on to other work): the note goes too.
SlotFollower::~SlotFollower() { delete note_; }

void SlotFollower::Check() {
  if (note_) {
    // While the answer is awaited, and once the synthesizer did not answer
    // (the dialog then shows the editor's copy of the slot).
    const QString slot = QString::fromStdString(DM::FormatPrg(bank_, program_));
    if (SlotEdits::Awaiting(bank_, program_))
      note_->setText(QStringLiteral("Reading %1 from the synthesizer...").arg(slot));
    else if (SlotEdits::Unanswered(bank_, program_))
      note_->setText(QStringLiteral("The synthesizer did not answer for %1.").arg(slot));
    else
      note_->setText(QString());
    note_->setVisible(!note_->text().isEmpty());
  }
  const DM::ProgramRef slot = DM::Slot(bank_, program_);
  if (!slot || slot == shown_ || slot->Size() != P3_program::kSize) return;
  shown_ = slot;
  if (changed_) changed_(*slot);
}

} // namespace vez3
