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
// until it is pressed anew.
// A repeat is told by the events' time stamps: the X server gives a repeat's
// release and press the same time, a real release and new press two times
// (however close, and however late the application sees them). A press after
// a release of an earlier time is a new stroke even when the poll never saw
// the key up between them (a fast trill on a busy machine): Restruck ends
// what the key held before the press is handled. Without a release just
// before it, a press counts as a repeat when the toolkit flags it as one.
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
  // Called with each virtual code tied to a key that was released and is
  // pressed anew, before that press is handled.
  std::function<void(int virtualCode)> Restruck;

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
  // What the last events of a key said: its last press (time, and whether it
  // was taken), and a release since then (time). An event that the toolkit
  // hands on from a widget to its parent is seen again: a physical key's
  // press of the same time is that event.
  struct Events {
    bool pressed = false;
    quint64 pressTime = 0;
    bool taken = true;
    bool released = false;
    quint64 releaseTime = 0;
  };
  QHash<quint32, Events> events_;
  // Takes a press event: false when it is to be ignored.
  bool pressEvent(quint32 key, const QString &text, quint64 time, bool flaggedRepeat);
  quint32 keyOfCode_[128] = {};
  bool known_[128] = {};
  // The physical keyboard: a reader of the X server's key map (bit k of byte
  // k / 8 set while key code k is down), and its last answer.
  std::function<bool(unsigned char (&keys)[32])> physicalReader_;
  unsigned char physical_[32] = {};
};

} // namespace vez3
