#pragma once
#include <QObject>
#include <QSet>
#include <QString>

namespace vez3 {

// "Is key n down now", built from the application's own key presses and
// releases by physical key. Key numbers are the synthesizer keyboard's
// classic virtual codes (z 6, s 1, x 7 ... o 31, p 35, u 32, i 34). The
// state is cleared when the application loses the focus, so a key released
// elsewhere never leaves a note hanging.
class KeyState : public QObject {
  Q_OBJECT
public:
  static KeyState &Get();
  // Installs the filter on the application (once).
  static void Install();

  bool IsKeyDown(int virtualCode) const;
  bool AnyKeyDown() const { return !down_.isEmpty(); }
  void Clear();

  // The virtual code of a typed character, or -1.
  static int VirtualCodeOf(QChar c);

  // Feeds a press or release (the filter's work; tests call it directly).
  void press(quint32 physicalKey, const QString &text);
  void release(quint32 physicalKey);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  KeyState() = default;
  QSet<quint32> down_;
  quint32 keyOfCode_[128] = {};
  bool known_[128] = {};
};

} // namespace vez3
