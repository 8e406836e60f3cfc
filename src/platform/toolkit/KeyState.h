#pragma once
#include <QObject>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace vez3 {

// "Is key n down now", by physical key. Key numbers are the synthesizer
// keyboard's classic virtual codes (z 6, s 1, x 7 ... o 31, p 35, u 32,
// i 34), tied to the physical key that last typed their character.
//
// On X11 the answer is the keyboard itself: Refresh() reads the X server's
// map of the keys held down (one request), so a held key stays down whatever
// the auto-repeat does. X11 auto-repeat sends a release and a new press for
// every repeat, and the toolkit can only guess which releases are repeats
// (it looks for the press already queued behind them, which on a busy
// machine has not always arrived); a release taken from those events would
// end a held note and the press after it start a new one. The events lag
// behind the keyboard, too: when the poll has found a key up, repeats of it
// may still be queued. So once a key is found up, its repeats start nothing
// until it is pressed anew; a repeat is a press flagged as one, or a press
// with the very time of the release before it (the X server's mark of a
// repeat pair).
// Elsewhere (and for keys without a scan code) the state is built from the
// application's own key presses and releases, whose auto-repeat flags are
// exact there.
//
// When the application loses the focus, FocusLost is called once, so the
// notes of held keys end. A key held across the focus change starts nothing
// by its auto-repeat after the focus comes back: only a new press counts.
class KeyState : public QObject {
  Q_OBJECT
public:
  static KeyState &Get();
  // Installs the filter on the application (once).
  static void Install();

  // Reads the physical keyboard where the platform offers it; the release
  // poll calls it once per tick, before its questions.
  void Refresh();
  bool IsKeyDown(int virtualCode) const;
  bool AnyKeyDown() const;
  // Forgets the keys seen by their events (the focus left).
  void Clear();

  // The virtual code of a typed character, or -1.
  static int VirtualCodeOf(QChar c);

  // Feeds a press or release (the filter's work; tests call it directly).
  // A press returns false when it is to be ignored: a repeat of a key held
  // while the focus left, or of a key the poll has found up.
  bool press(quint32 physicalKey, const QString &text, bool autoRepeat = false);
  void release(quint32 physicalKey);
  // The application lost the focus: clears the keys seen by their events,
  // marks every held key as held from before, and calls FocusLost.
  void focusLost();

  // Called once each time the application loses the focus.
  std::function<void()> FocusLost;

  // Whether the physical keyboard is read (X11).
  bool ReadsPhysicalKeys() const { return physicalReader_ != nullptr; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  KeyState() = default;
  // True when the key's state comes from the physical keyboard.
  bool Physical(quint32 key) const { return physicalReader_ && key > 0 && key < 256; }
  bool Down(quint32 key) const;

  QSet<quint32> down_;  // keys seen down by their events
  QSet<quint32> stale_; // keys whose repeats start nothing until pressed anew
  QHash<quint32, quint64> releaseTime_; // the time of each physical key's last release event
  quint32 keyOfCode_[128] = {};
  bool known_[128] = {};
  // The physical keyboard: a reader of the X server's key map (bit k of byte
  // k / 8 set while key code k is down), and its last answer.
  std::function<bool(unsigned char (&keys)[32])> physicalReader_;
  unsigned char physical_[32] = {};
};

} // namespace vez3
