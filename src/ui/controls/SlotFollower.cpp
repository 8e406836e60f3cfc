#include "ui/controls/SlotFollower.h"

#include <QLabel>
#include <QTimer>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Graphics.h"

namespace vez3 {

namespace DM = Declaration_Module;

namespace {
constexpr int kFollowMs = 50;

// Why the synthesizer cannot be asked: its service ended ("The JACK server
// ended"), the port went away, or plainly that no output is open. A reason
// that speaks of the port as "it" ("it did not open: ...") says nothing
// without the port's name, which MIDI Setup shows.
QString NoOutputWords() {
  const auto &why = Module_MIDI::OutputClosedWhy();
  const QString said = QString::fromStdString(why ? why() : std::string());
  if (said.isEmpty() || said.startsWith(QStringLiteral("it "))) return QStringLiteral("No MIDI output is open");
  return said.at(0).toUpper() + said.mid(1);
}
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
    const bool asked = SlotEdits::Awaiting(bank_, program_) || SlotEdits::Unanswered(bank_, program_);
    if (asked && !Module_MIDI::OutputIsOpen())
      note_->setText(QStringLiteral("%1: %2 could not be read.").arg(NoOutputWords(), slot)); // no answer can come
    else if (SlotEdits::Awaiting(bank_, program_))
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
