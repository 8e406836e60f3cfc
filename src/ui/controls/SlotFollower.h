#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QWidget;

namespace vez3 {

class P3_program;

// A dialog or question that names a bank slot's program while the
// synthesizer's answer for the slot may still be on its way (a click asked
// for it, or the slot is read because the editor does not know it). While the
// answer is awaited a note in the dialog says so, and it says at once when
// the synthesizer did not answer; once the slot's program in
// the bank store changes, `changed` is told the new one, so the dialog shows
// the synthesizer's program (and keeps what the user typed).
class SlotFollower : public QObject {
  Q_OBJECT
public:
  // The note stands at `note` in the dialog; the slot is read when the
  // editor does not know it.
  SlotFollower(QWidget *dialog, const QRect &note, std::int64_t bank, std::int64_t program,
               std::function<void(const P3_program &)> changed);

  ~SlotFollower() override;

  // Looks at the slot now (it also looks every 50 ms).
  void Check();
  QLabel *Note() const { return note_; }

private:
  std::int64_t bank_, program_;
  std::function<void(const P3_program &)> changed_;
  std::shared_ptr<const P3_program> shown_;
  QPointer<QLabel> note_;
  QTimer *timer_;
};

} // namespace vez3
